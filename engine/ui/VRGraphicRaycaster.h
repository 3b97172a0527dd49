#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

// The VR raycaster: the gaze reticle's or controller laser's ray against a world-space canvas,
// up to the pointer's reach. Overlay canvases are not in the headset's view of the scene.
class VRGraphicRaycaster final : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace engine
