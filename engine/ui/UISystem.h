#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class BaseRaycaster;
class EventSystem;
class VRPointer;

// The world's interface registry: enabled event systems and raycasters in the order they were
// enabled, and the pointer that drives the VR pointer module. Main thread.
class UISystem final : public WorldSystem {
public:
    explicit UISystem(World&) {}

    void Add(EventSystem& system);
    void Remove(EventSystem& system);
    // The first enabled event system, or null.
    EventSystem* currentEventSystem() const;

    void Add(BaseRaycaster& raycaster);
    void Remove(BaseRaycaster& raycaster);
    std::vector<BaseRaycaster*> raycasters() const;
    // The same into `out` (cleared first), so that a caller asking each frame reuses its storage.
    void LiveRaycasters(std::vector<BaseRaycaster*>& out) const;

    VRPointer* vrPointer() const;
    void SetVRPointer(VRPointer* pointer);

private:
    std::vector<Ref<EventSystem>> m_eventSystems;
    std::vector<Ref<BaseRaycaster>> m_raycasters;
    Ref<VRPointer> m_vrPointer;
};

}  // namespace engine
