#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

// The standard raycaster: fingers and the mouse. An overlay canvas is hit at the screen point; a
// world-space canvas through its event camera (none: not hit).
class GraphicRaycaster final : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace engine
