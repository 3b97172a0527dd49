#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tolvane {

// What the two pointer managers share: the controller object and the head-gaze reticle, and the
// gaze switch. A manager chooses which pointer drives the interface's VR pointer module; its
// references come from the rig template. Main thread only.
class XRInputManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> controllerMain;
    engine::Ref<engine::GameObject> reticlePointer;

    // Shows or hides the reticle object; shown, its reticle pointer becomes the module's pointer.
    // Without a reticle object nothing happens.
    void SetGazeInputActive(bool active);

    // The pointer is chosen before the hub's first switch to pointer input.
    int ExecutionOrder() const override { return -1500; }

protected:
    // Shows or hides controllerMain, then the laser object; shown, its first laser pointer (inactive
    // ones included) becomes the module's pointer.
    void SetControllerObjectsActive(engine::GameObject* laser, bool active);
};

}  // namespace Tolvane
