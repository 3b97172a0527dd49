/*
 * Switches between gaze and a controller laser: as one goes on, the other goes off. Only the laser
 * of the hand passed in is touched; the other hand's stays as it is.
 */
#include "player/GearInputManager.h"

#include <string>

#include "engine/platform/Log.h"

namespace Tolvane {

void GearInputManager::SetVRInputMechanism(bool hasController, PlayerHandedness handedness) {
    SetGazeInputActive(!hasController);
    SetControllerInputActive(hasController, handedness);
}

void GearInputManager::SetControllerInputActive(bool active, PlayerHandedness handedness) {
    switch (handedness) {
        case PlayerHandedness::Left: SetControllerObjectsActive(leftControllerPointer.get(), active); return;
        case PlayerHandedness::Right: SetControllerObjectsActive(controllerPointer.get(), active); return;
    }
    // Both known hands have returned by now, so this value is neither.
    engine::Log::Warning("GearInputManager: hand " + std::to_string(static_cast<int>(handedness)) +
                         " is neither right nor left; the controller pointer stays as it is");
}

}  // namespace Tolvane
