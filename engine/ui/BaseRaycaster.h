#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;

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
};

}  // namespace engine
