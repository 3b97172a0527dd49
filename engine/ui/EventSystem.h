#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;

// Runs the interface's pointer input: each frame, before the game's own Update, the first
// enabled input module on its object processes its pointers and sends the pointer events. The
// first event system enabled is the current one.
class EventSystem final : public Component {
public:
    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int ExecutionOrder() const override { return -10000; }

    // Every element under the pointer, front-most first: overlay canvases before world-space
    // ones, then higher sorting orders, then nearer canvases, then draw order in a canvas.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    // The first of RaycastAll (an empty result when nothing is hit), for a module each frame.
    RaycastResult RaycastFirst(const PointerEventData& eventData) const;

    // A pointer of the live module is over an interface element.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The element under the live module's pointer, or the first finger's; null when none.
    GameObject* hoveredGameObject() const;

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(GameObject* selected) { m_selected = selected; }

    // The module that processed the last frame, or null.
    BaseInputModule* currentInputModule() const { return m_currentModule.get(); }

private:
    BaseInputModule* FirstLiveModule() const;

    Ref<GameObject> m_selected;
    Ref<BaseInputModule> m_currentModule;
    // The modules on this object, searched again only once the scene's structure changed (a
    // component attached or destroyed moves HierarchyVersion before any is freed).
    mutable std::vector<BaseInputModule*> m_modules;
    mutable std::uint64_t m_modulesVersion = 0;
    // Spares of RaycastFirst's lists (see SpareList).
    mutable std::vector<BaseRaycaster*> m_raycasterSpare;
    mutable std::vector<RaycastResult> m_hitSpare;
};

}  // namespace engine
