#include "player/DaydreamPlayerController.h"

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/animation/Animator.h"
#include "engine/sdk/controllers/HeadsetController.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"

namespace {

// The hand chosen in the headset's settings; false when the setting could not be read.
bool ReadHandedness(PlayerHandedness& hand) {
    switch (engine::sdk::HeadsetController::handedness()) {
        case engine::ControllerHandedness::Left: hand = PlayerHandedness::Left; return true;
        case engine::ControllerHandedness::Right: hand = PlayerHandedness::Right; return true;
        case engine::ControllerHandedness::Error: return false;
    }
    return false;
}

}  // namespace

void DaydreamPlayerController::Awake() { ActivateGlove(); }

void DaydreamPlayerController::Start() {
    PlayerHandedness hand = PlayerHandedness::Right;
    if (ReadHandedness(hand)) SetHandedness(hand);
}

void DaydreamPlayerController::Update() {
    PlayerController::Update();
    FireWeapon();
}

void DaydreamPlayerController::SetHandedness(PlayerHandedness handedness) {
    if (!_controller) return;
    const float x = handedness == PlayerHandedness::Left ? -1.0f : 1.0f;
    _controller->transform().SetLocalScale(engine::Vector3(x, 1.0f, 1.0f));
}

void DaydreamPlayerController::UpdateHandedness() {
    PlayerHandedness hand = PlayerHandedness::Right;
    if (!ReadHandedness(hand)) return;
    SetHandedness(hand);
    if (_activeGun) _activeGun->SetHandedness(hand);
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
    if (activate ? !OkToMakeActions() : !ShieldIsActive()) return;
    _shield->gameObject().SetActive(activate);
    SetWeaponVisible(!activate);
}

void DaydreamPlayerController::FireWeapon() {
    using engine::sdk::HeadsetController;
    if (HeadsetController::ClickButtonDown() && !ShieldIsActive()) Fire();
    if (HeadsetController::AppButton()) ActivateShield(true);
    if (HeadsetController::AppButtonUp()) ActivateShield(false);
}
