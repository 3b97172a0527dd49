/*
 * Turns the touchpad click into Fire and the app button into the shield, each frame after the base
 * step. Shield and weapon node take turns: ActivateShield shows one as it hides the other, and
 * InputFromPlayer always puts the shield away. Gun changes go through SwitchTo, which drops the
 * held weapon first.
 */
#include "player/DaydreamPlayerController.h"

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/animation/Animator.h"
#include "engine/sdk/controllers/HeadsetController.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "player/GoogleInputManager.h"

void DaydreamPlayerController::Awake() { ActivateGlove(); }

void DaydreamPlayerController::Start() {
    if (const auto hand = PlatformHandedness()) SetHandedness(*hand);
}

void DaydreamPlayerController::Update() {
    PlayerController::Update();
    FireWeapon();
}

void DaydreamPlayerController::UpdateInputMechanism() {
    if (_inputManager) _inputManager->UpdateInputMechanism();
}

void DaydreamPlayerController::SetHandedness(PlayerHandedness handedness) {
    if (!_controller) return;
    const float x = handedness == PlayerHandedness::Left ? -1.0f : 1.0f;
    // A negative x scale mirrors the node and what hangs under it: left gives (-1, 1, 1).
    _controller->transform().SetLocalScale(engine::Vector3(x, 1.0f, 1.0f));
}

void DaydreamPlayerController::UpdateHandedness() {
    const auto hand = PlatformHandedness();
    if (!hand) return;
    SetHandedness(*hand);
    if (_activeGun) _activeGun->SetHandedness(*hand);
}

void DaydreamPlayerController::InputFromPlayer(bool inputFromPlayer) {
    SetWeaponVisible(!inputFromPlayer);
    if (_shield) _shield->gameObject().SetActive(false);
    if (_laserVisual) _laserVisual->gameObject().SetActive(inputFromPlayer);
    if (_controllerVisual) _controllerVisual->SetActive(inputFromPlayer);
}

bool DaydreamPlayerController::ShieldIsActive() const { return _shield && _shield->gameObject().activeSelf(); }

void DaydreamPlayerController::Fire() {
    if (!OkToMakeActions()) return;
    FirePress(_handWeaponNode ? &_handWeaponNode->transform() : nullptr);
}

void DaydreamPlayerController::SwitchTo(engine::GameObject* weapon) {
    DropWeapon();
    ActivateWeapon(weapon);
}

void DaydreamPlayerController::ResetAmmo() {
    // Empties whichever gun is in hand; with none held nothing changes.
    if (_activeGun) _activeGun->SetAmmo(0);
}

void DaydreamPlayerController::SetWeaponVisible(bool visible) {
    if (_handWeaponNode) _handWeaponNode->SetActive(visible);
}

void DaydreamPlayerController::StartThrowAnimation() {
    if (_gloveAnimation) _gloveAnimation->SetTrigger("Throw");
}

void DaydreamPlayerController::ActivateShield(bool activate) {
    if (!_shield) return;
    // A release with no shield up ends here. Otherwise letting go of the app button during pointer
    // input would bring back the weapon node that InputFromPlayer hid.
    if (activate ? !OkToMakeActions() : !ShieldIsActive()) return;
    _shield->gameObject().SetActive(activate);
    SetWeaponVisible(!activate);
}

void DaydreamPlayerController::FireWeapon() {
    using engine::sdk::HeadsetController;
    // The order counts: a click in the frame the app button goes down still fires, because the
    // shield is raised only after this check. While the button is held the raise is tried every
    // frame, so it succeeds once the action gate opens.
    if (HeadsetController::ClickButtonDown() && !ShieldIsActive()) Fire();
    if (HeadsetController::AppButton()) ActivateShield(true);
    if (HeadsetController::AppButtonUp()) ActivateShield(false);
}
