#pragma once

#include "player/XRInputManager.h"

namespace Tolvane {

// The pointer manager of the phone headset's rigs: at start it takes the controller laser, and
// from then on keeps choosing it whenever asked again.
class GoogleInputManager final : public XRInputManager {
public:
    // The object holding the controller laser.
    engine::Ref<engine::GameObject> controllerPointer;
    bool isDaydream = false;

    void Start() override;

    // Gaze when not isDaydream, else the controller laser.
    void SetVRInputMechanism();
    void UpdateInputMechanism() { SetVRInputMechanism(); }
    void SetControllerInputActive(bool active);
};

}  // namespace Tolvane
