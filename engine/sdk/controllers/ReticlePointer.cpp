/*
 * Reads a gaze pointer's press and release from the "Fire1" button and the controller's click,
 * reporting an edge when either has one.
 */
#include "engine/sdk/controllers/ReticlePointer.h"

#include "engine/input/Input.h"
#include "engine/sdk/controllers/HeadsetController.h"

namespace engine::sdk {

bool ReticlePointer::TriggerDown() const { return Input::GetButtonDown("Fire1") || HeadsetController::ClickButtonDown(); }

bool ReticlePointer::TriggerUp() const { return Input::GetButtonUp("Fire1") || HeadsetController::ClickButtonUp(); }

}  // namespace engine::sdk
