/*
 * Runs a rig with two layouts. With a remote, weapons hang on the hand nodes and its trigger and
 * touchpad act; without one they hang on the head nodes and the single-button hold rule acts.
 * Update reads the connection before the buttons and the hand, so both work with the layout of the
 * same frame. The last pointer-input request is kept, so that a change of connection can apply it
 * again to the new layout.
 */
#include "player/GearPlayerController.h"

#include <algorithm>

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/CameraRig.h"
#include "engine/sdk/controllers/RemoteInput.h"
#include "engine/time/Time.h"
#include "player/GearInputManager.h"

namespace {

using engine::sdk::RemoteInput;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Moves `object` under `parent`, keeping its local pose.
void HangOn(engine::GameObject* object, engine::Transform* parent) {
    if (object && parent) object->transform().SetParent(parent, false);
}

}  // namespace

engine::Camera* GearPlayerController::PlayerCamera() const {
    // The left eye's camera stands for the player's view; null without a rig.
    return _cameraRig ? _cameraRig->leftEyeCamera<engine::Camera>() : nullptr;
}

void GearPlayerController::Start() {
    UpdateControllerState();
    // UpdateControllerState tells the manager only about a change, so Start tells it once whatever
    // the state.
    if (_inputManager) _inputManager->SetVRInputMechanism(ControllerConnected(), _handedness);
    UpdateHandedness();
}

void GearPlayerController::Update() {
    PlayerController::Update();
    UpdateControllerState();
    FireWeapon();
    FollowHand();
}

void GearPlayerController::UpdateControllerState() {
    bool connected = false;
    // The right remote is asked first, so it wins when both are connected. With none, _handedness
    // keeps its last value.
    if (RemoteInput::IsControllerConnected(RemoteInput::Controller::RTrackedRemote)) {
        _handedness = PlayerHandedness::Right;
        connected = true;
    } else if (RemoteInput::IsControllerConnected(RemoteInput::Controller::LTrackedRemote)) {
        _handedness = PlayerHandedness::Left;
        connected = true;
    }
    if (connected != _controllerConnected) {
        // Must be set before the calls below: UpdateHandedness calls this method again, and if the
        // change still showed, the two would call each other without end.
        _controllerConnected = connected;
        if (_inputManager) _inputManager->SetVRInputMechanism(connected, _handedness);
        // Repeats the last request, so that weapons, lasers and reticle move to the new layout
        // without the caller asking again.
        InputFromPlayer(_currentInputFromPlayerState);
        UpdateHandedness();
    }
    _controllerConnected = connected;
}

void GearPlayerController::UpdateHandedness() {
    UpdateControllerState();
    if (_inputManager) _inputManager->SetVRInputMechanism(ControllerConnected(), _handedness);
    // With no remote there is no hand to mirror for; the scale and the gun keep their last side.
    if (!ControllerConnected()) return;
    if (_handTarget) {
        const float x = _handedness == PlayerHandedness::Left ? -1.0f : 1.0f;
        _handTarget->transform().SetLocalScale(engine::Vector3(x, 1.0f, 1.0f));
    }
    if (_activeGun) _activeGun->SetHandedness(_handedness);
}

void GearPlayerController::InputFromPlayer(bool inputFromPlayer) {
    SetWeaponVisible(!inputFromPlayer);
    // The shield goes down on each switch, into pointer input and out of it.
    if (_shield) _shield->gameObject().SetActive(false);
    if (ControllerConnected()) {
        // At most one side shows: a left remote in pointer input turns the left hand and laser on
        // and the right ones off. Outside pointer input all four are off.
        const bool left = _handedness == PlayerHandedness::Left;
        Show(_leftHand, left && inputFromPlayer);
        Show(_leftLaser, left && inputFromPlayer);
        Show(_rightHand, !left && inputFromPlayer);
        Show(_rightLaser, !left && inputFromPlayer);
        Show(_headReticle, false);
    } else {
        // These belong to the remote's layout. The head nodes are not in the list because
        // SetWeaponVisible has just set them.
        for (const auto* object : {&_leftHand, &_rightHand, &_leftLaser, &_rightLaser, &_handWeaponNode, &_handShieldNode}) {
            Show(*object, false);
        }
        Show(_headReticle, inputFromPlayer);
    }
    _currentInputFromPlayerState = inputFromPlayer;
}

bool GearPlayerController::ShieldIsActive() const { return _shield && _shield->gameObject().activeSelf(); }

void GearPlayerController::Fire() {
    if (!OkToMakeActions()) return;
    FirePress(ModeNode(_handRoot, _headHandNode));
}

engine::Transform* GearPlayerController::ModeNode(const engine::Ref<engine::GameObject>& hand,
                                                  const engine::Ref<engine::GameObject>& head) const {
    // Picks one node of the pair by the connection. If the chosen one is missing the result is
    // null, and HangOn then leaves the object where it was.
    const engine::Ref<engine::GameObject>& node = ControllerConnected() ? hand : head;
    return node ? &node->transform() : nullptr;
}

void GearPlayerController::SwitchTo(engine::GameObject* weapon) {
    DropWeapon();
    // Hung anew on each switch, since the connection may have changed since this gun was last
    // held, and before activation, so that it appears in its right place.
    HangOn(weapon, ModeNode(_handWeaponNode, _headWeaponNode));
    ActivateWeapon(weapon);
}

void GearPlayerController::ActivateGlove() {
    DropWeapon();
    // The same order as in SwitchTo: drop, hang, then activate through the base class.
    HangOn(_glove.get(), ModeNode(_handRoot, _headHandNode));
    PlayerController::ActivateGlove();
}

void GearPlayerController::ResetAmmo() {
    if (_activeGun) _activeGun->SetAmmo(0);
}

void GearPlayerController::DropAllWeapons() {
    DropWeapon();
    ActivateGlove();
}

void GearPlayerController::SetWeaponVisible(bool visible) {
    if (ControllerConnected()) {
        Show(_handWeaponNode, visible);
    } else {
        // The head layout has two nodes to switch, the weapon's and the throwing hand's.
        Show(_headWeaponNode, visible);
        Show(_headHandNode, visible);
    }
}

void GearPlayerController::StartThrowAnimation() {
    if (_gloveAnimation) _gloveAnimation->SetTrigger("Throw");
}

void GearPlayerController::ActivateShield(bool activate) {
    if (!_shield) return;
    // Lowering counts only while the shield is up, so a touchpad release in pointer input does not
    // bring the weapon back.
    if (activate ? !OkToMakeActions() : !ShieldIsActive()) return;
    // Needed only when raising: the shield moves to the node of the present layout before it
    // shows.
    if (activate) HangOn(&_shield->gameObject(), ModeNode(_handShieldNode, _headShieldNode));
    Show(_handShieldNode, activate);
    _shield->gameObject().SetActive(activate);
    SetWeaponVisible(!activate);
}

void GearPlayerController::FireWeapon() {
    if (!ControllerConnected()) {
        // One button has to serve for both throw and shield here, so the base class's hold rule
        // decides and the remote's buttons are not read.
        SingleButtonHoldStep();
        return;
    }
    // The trigger comes before the touchpad, so pressing both in one frame fires and then raises
    // the shield. The raise is tried only in the frame of the press: if the action gate is closed
    // then, the player must press again.
    if (RemoteInput::GetDown(RemoteInput::Button::PrimaryIndexTrigger) && !ShieldIsActive()) Fire();
    if (RemoteInput::GetDown(RemoteInput::Button::PrimaryTouchpad)) ActivateShield(true);
    if (RemoteInput::GetUp(RemoteInput::Button::PrimaryTouchpad)) ActivateShield(false);
}

void GearPlayerController::FollowHand() {
    if (!ControllerConnected() || !_cameraRig || !_handTarget) return;
    const engine::Transform* anchor =
        _handedness == PlayerHandedness::Left ? _cameraRig->leftHandAnchor() : _cameraRig->rightHandAnchor();
    if (!anchor) return;
    // A tutorial pop-up stops game time while it waits for its button: the hand must still follow
    // the remote then, or its laser could never reach the button.
    const float dt = engine::Time::timeScale() == 0.0f ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // The share of the remaining gap closed in this frame. With _smooting at 10, a frame of 0.02 s
    // gives 0.2, so a gap of 1 shrinks to 0.8. The clamp keeps a long frame from overshooting:
    // 0.15 s would give 1.5 and becomes 1, which lands on the anchor.
    const float t = std::clamp(dt * _smooting, 0.0f, 1.0f);
    engine::Transform& hand = _handTarget->transform();
    hand.SetLocalPosition(hand.localPosition() + (anchor->localPosition() - hand.localPosition()) * t);
    hand.SetLocalRotation(engine::Quat::Slerp(hand.localRotation(), anchor->localRotation(), t));
}
