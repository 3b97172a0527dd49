/*
 * Answers queries about the one-handed controller by forwarding them to Input. It keeps no state:
 * held, down and up differ only in which Input query is asked, so the edges are the ones Input
 * detects.
 */
#include "engine/sdk/controllers/HeadsetController.h"

#include "engine/input/Input.h"

namespace engine::sdk {

namespace {
// Shared by the button, touch and orientation queries, so they cannot end up describing different
// controllers.
constexpr ControllerSlot kSlot = ControllerSlot::Headset;
}  // namespace

bool HeadsetController::isConnected() { return Input::GetController(kSlot).connected; }

bool HeadsetController::ClickButton() { return Input::GetControllerButton(kSlot, ControllerButton::Click); }
bool HeadsetController::ClickButtonDown() { return Input::GetControllerButtonDown(kSlot, ControllerButton::Click); }
bool HeadsetController::ClickButtonUp() { return Input::GetControllerButtonUp(kSlot, ControllerButton::Click); }
bool HeadsetController::AppButton() { return Input::GetControllerButton(kSlot, ControllerButton::App); }
bool HeadsetController::AppButtonDown() { return Input::GetControllerButtonDown(kSlot, ControllerButton::App); }
bool HeadsetController::AppButtonUp() { return Input::GetControllerButtonUp(kSlot, ControllerButton::App); }

bool HeadsetController::IsTouching() { return Input::GetController(kSlot).touching; }
bool HeadsetController::TouchDown() { return Input::GetControllerTouchDown(kSlot); }
bool HeadsetController::TouchUp() { return Input::GetControllerTouchUp(kSlot); }
// Returned whether or not a finger is on the pad, so ask IsTouching before giving the value a
// meaning.
Vector2 HeadsetController::TouchPos() { return Input::GetController(kSlot).touchPosition; }

Quaternion HeadsetController::Orientation() { return Input::GetController(kSlot).orientation; }

// Asked of Input without a slot, unlike the other queries.
ControllerHandedness HeadsetController::handedness() { return Input::controllerHandedness(); }

}  // namespace engine::sdk
