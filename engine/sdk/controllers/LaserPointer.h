#pragma once

#include "engine/input/DeviceState.h"
#include "engine/ui/VRPointer.h"

namespace engine::sdk {

// A controller's laser: points along its object's forward direction (the object sits under the
// tracked controller node) and presses with the controller's click button, or a remote's index
// trigger.
class LaserPointer final : public VRPointer {
public:
    bool TriggerDown() const override;
    bool TriggerUp() const override;

    ControllerSlot controller = ControllerSlot::Headset;

private:
    ControllerButton trigger() const;
};

}  // namespace engine::sdk
