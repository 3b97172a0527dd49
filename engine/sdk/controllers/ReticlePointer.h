#pragma once

#include "engine/ui/VRPointer.h"

namespace engine::sdk {

// The gaze reticle: points along the view (its object sits under the camera) and presses with
// the named button "Fire1" (a viewer's trigger, a tap) or the controller's click button.
class ReticlePointer final : public VRPointer {
public:
    bool TriggerDown() const override;
    bool TriggerUp() const override;
};

}  // namespace engine::sdk
