/*
 * Switches the gaze and the controller laser in opposite directions on one flag, isDaydream, which
 * Start sets before turning the laser on.
 */
#include "player/GoogleInputManager.h"

namespace Tolvane {

void GoogleInputManager::Start() {
    isDaydream = true;
    SetGazeInputActive(false);
    SetControllerInputActive(true);
}

void GoogleInputManager::SetVRInputMechanism() {
    SetGazeInputActive(!isDaydream);
    SetControllerInputActive(isDaydream);
}

void GoogleInputManager::SetControllerInputActive(bool active) { SetControllerObjectsActive(controllerPointer.get(), active); }

}  // namespace Tolvane
