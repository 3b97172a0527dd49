#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

// Finds the elements of its canvas (the Canvas on its own object) under a pointer. Only enabled
// raycasters take part; each answers the kind of pointer it serves.
class BaseRaycaster : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Appends the hits in front-to-back draw order (depth descending).
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;

    // Skip elements seen from behind.
    bool ignoreReversedGraphics = true;

protected:
    // Every raycast target of the canvas that the ray meets within maxDistance.
    void RaycastGraphics(Canvas& canvas, const PointerRay& ray, float maxDistance,
                         std::vector<RaycastResult>& results);

private:
    // The canvas's active graphics, kept until its structure or what is active changes.
    const std::vector<Graphic*>& GraphicsOf(const Canvas& canvas);

    std::vector<Graphic*> m_graphics;
    const Canvas* m_graphicsOf = nullptr;
    std::uint64_t m_structure = 0;
    std::uint64_t m_activation = 0;
};

}  // namespace engine
