/*
 * Fills the shared controller record from whichever remote is connected and keeps the pointer
 * matched to it. Update settles the connection first, then reads the buttons, then places the
 * reticle, because the later steps use the mask, side and connected flag that ReadConnection
 * leaves behind. A change of connection runs through SetInputMechanism, which hands the gaze and
 * laser objects to PointerChoice along with _visible; SetVisible switches the same objects
 * directly.
 */
#include "player/GearVRControllerInput.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/sdk/controllers/RemoteInput.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "player/PointerChoice.h"

namespace Tolvane {

namespace {

using engine::sdk::RemoteInput;

const char* HandName(XRHandedness hand) { return hand == XRHandedness::Left ? "Left" : "Right"; }

}  // namespace

void GearVRControllerInput::SetVisible(bool visible) {
    _visible = visible;
    // At most one object stays on. With the left remote connected and visible true, the left
    // object is shown while the gaze and the right one are hidden; with visible false all three
    // are hidden. A missing object is skipped.
    engine::GameObject* inUse = _controllerType != RemoteInput::Controller::None ? RemoteObject(_handedness) : GazeObject();
    for (engine::GameObject* object : {GazeObject(), RemoteObject(XRHandedness::Left), RemoteObject(XRHandedness::Right)}) {
        if (object) object->SetActive(visible && object == inUse);
    }
}

void GearVRControllerInput::Update() {
    ReadConnection();
    ReadButtons();
    if (_controllerState.Connected) {
        engine::Transform* reticle =
            (_handedness == XRHandedness::Left ? _leftLaserReticle : _rightLaserReticle).get();
        // Without a reticle object the last position stands.
        if (reticle) _reticlePosition = reticle->position();
    } else if (_gazeController) {
        const engine::Transform& gaze = _gazeController->transform();
        // A gaze from (0, 1.6, 0) along +z puts the reticle at (0, 1.6, 4).
        _reticlePosition = gaze.position() + gaze.forward() * GazeReticleDistance;
    }
}

void GearVRControllerInput::ReadConnection() {
    if (RemoteInput::IsControllerConnected(_rightOculusController)) {
        _controllerType = _rightOculusController;
        _handedness = XRHandedness::Right;
    } else if (RemoteInput::IsControllerConnected(_leftOculusController)) {
        _controllerType = _leftOculusController;
        _handedness = XRHandedness::Left;
    } else {
        // _handedness keeps its last value here, so the switch back to gaze below names the laser
        // of the remote that was last in use.
        _controllerType = RemoteInput::Controller::None;
    }
    const bool connected = _controllerType != RemoteInput::Controller::None;
    // Only a change of connection goes further, so the pointer objects are not switched again
    // every frame.
    if (connected == _controllerState.Connected) return;
    _controllerState.Connected = connected;
    SetInputMechanism(connected, _handedness);
}

void GearVRControllerInput::SetInputMechanism(bool connected, XRHandedness handedness) {
    engine::Log::Info(std::string("SetInputMechanism ") + (connected ? "True" : "False") + " " + HandName(handedness));
    SetGazeActive(!connected);
    SetControllerActive(connected, handedness);
}

void GearVRControllerInput::SetGazeActive(bool active) { PointerChoice::SetGaze(GazeObject(), active, _visible); }

void GearVRControllerInput::SetControllerActive(bool active, XRHandedness handedness) {
    PointerChoice::SetLaser(RemoteObject(handedness), active, _visible);
}

engine::GameObject* GearVRControllerInput::RemoteObject(XRHandedness handedness) const {
    return (handedness == XRHandedness::Left ? _leftController : _rightController).get();
}

engine::GameObject* GearVRControllerInput::GazeObject() const {
    return _gazeController ? &_gazeController->gameObject() : nullptr;
}

void GearVRControllerInput::ReadButtons() {
    XRMobileControllerState& state = _controllerState;
    // One mask serves the whole read, so the fields come from the same remote. Without a remote it
    // is None, and the fields are still overwritten rather than left at the last remote's values.
    const std::uint32_t remote = _controllerType;
    state.PrimaryButtonDown = RemoteInput::GetDown(RemoteInput::Button::PrimaryIndexTrigger, remote);
    state.PrimaryButtonUp = RemoteInput::GetUp(RemoteInput::Button::PrimaryIndexTrigger, remote);
    state.PrimaryButtonState = RemoteInput::Get(RemoteInput::Button::PrimaryIndexTrigger, remote);
    state.SecondaryButtonDown = RemoteInput::GetDown(RemoteInput::Button::PrimaryTouchpad, remote);
    state.SecondaryButtonUp = RemoteInput::GetUp(RemoteInput::Button::PrimaryTouchpad, remote);
    state.SecondaryButtonState = RemoteInput::Get(RemoteInput::Button::PrimaryTouchpad, remote);
    state.BackButtonDown = RemoteInput::GetDown(RemoteInput::Button::Back, remote);
    state.BackButtonUp = RemoteInput::GetUp(RemoteInput::Button::Back, remote);
    state.BackButtonState = RemoteInput::Get(RemoteInput::Button::Back, remote);
    state.IsTouching = RemoteInput::GetTouch(remote);
    state.TouchDown = RemoteInput::GetTouchDown(remote);
    state.TouchUp = RemoteInput::GetTouchUp(remote);
    state.TouchPosition = RemoteInput::GetTouchpadAxis(remote);
    state.Orientation = RemoteInput::GetLocalControllerRotation(remote);
}

}  // namespace Tolvane
