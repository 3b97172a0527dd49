/*
 * Reads a laser's press and release from the button that suits its controller slot.
 */
#include "engine/sdk/controllers/LaserPointer.h"

#include "engine/input/Input.h"

namespace engine::sdk {

// Shared by TriggerDown and TriggerUp, so both watch the same button.
ControllerButton LaserPointer::trigger() const {
    return controller == ControllerSlot::Headset ? ControllerButton::Click : ControllerButton::Trigger;
}

bool LaserPointer::TriggerDown() const { return Input::GetControllerButtonDown(controller, trigger()); }

bool LaserPointer::TriggerUp() const { return Input::GetControllerButtonUp(controller, trigger()); }

}  // namespace engine::sdk
