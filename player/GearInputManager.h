#pragma once

#include "player/PlayerHandedness.h"
#include "player/XRInputManager.h"

namespace Tolvane {

// The pointer manager of the two-remote headset family: the head gaze while no remote is
// connected, else the laser of the hand that holds the remote.
class GearInputManager final : public XRInputManager {
public:
    engine::Ref<engine::GameObject> leftControllerPointer;
    // The right hand's laser object.
    engine::Ref<engine::GameObject> controllerPointer;

    void SetVRInputMechanism(bool hasController, PlayerHandedness handedness);
    // A hand outside Right and Left is ignored with a warning.
    void SetControllerInputActive(bool active, PlayerHandedness handedness);
};

}  // namespace Tolvane
