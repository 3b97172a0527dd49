#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "player/XRMobileInput.h"

namespace engine::sdk {
class ReticlePointer;
}

namespace Tolvane {

// The two-remote headset family's controller as the shared record: the right remote when it is
// connected, else the left one, else the head gaze. Primary is the index trigger, secondary the
// touchpad click, back the back button. When the connection changes it switches the interface's
// pointer between the gaze and the remote's laser at once, in the same frame; until a remote
// first connects the template's pointer objects stand as they are.
class GearVRControllerInput final : public XRMobileInput {
public:
    // Each remote's model and laser object.
    engine::Ref<engine::GameObject> _rightController;
    engine::Ref<engine::GameObject> _leftController;
    engine::Ref<engine::sdk::ReticlePointer> _gazeController;
    // The reticles at the ends of the lasers.
    engine::Ref<engine::Transform> _rightLaserReticle;
    engine::Ref<engine::Transform> _leftLaserReticle;
    // Which remotes count as left and right (RemoteInput::Controller masks).
    std::uint32_t _leftOculusController = 0;
    std::uint32_t _rightOculusController = 0;

    // The reticle sits this far along the gaze while no remote is connected.
    static constexpr float GazeReticleDistance = 4.0f;

    bool Visible() const override { return _visible; }
    // Shown: only the pointer object in use; hidden: the gaze pointer and both remotes. Hidden
    // visuals still hand their pointer to the interface.
    void SetVisible(bool visible) override;
    XRHandedness handedness() const { return _handedness; }

    void Update() override;

private:
    void ReadConnection();
    void SetInputMechanism(bool connected, XRHandedness handedness);
    void SetGazeActive(bool active);
    void SetControllerActive(bool active, XRHandedness handedness);
    engine::GameObject* RemoteObject(XRHandedness handedness) const;
    engine::GameObject* GazeObject() const;
    void ReadButtons();

    bool _visible = true;
    std::uint32_t _controllerType = 0;
    XRHandedness _handedness = XRHandedness::Right;
};

}  // namespace Tolvane
