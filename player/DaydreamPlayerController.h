#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "player/PlayerController.h"

namespace engine {
class Animator;
namespace sdk {
class LaserPointer;
class TrackedControllerNode;
}  // namespace sdk
}  // namespace engine
namespace Tolvane {
class GoogleInputManager;
}

// The rig of the phone headset with its one-handed controller. The player aims with the
// controller's orientation: a click of its touchpad button throws a snowball from the hand, or
// fires the gun in hand; holding the app button holds up the shield (from the first frame, no
// hold threshold) and hides the weapon node. In pointer input the controller's laser and model
// show instead of the weapon. Every reference is set by the rig template. Main thread only.
class DaydreamPlayerController : public PlayerController {
public:
    engine::Ref<engine::Camera> _playerCamera;
    // The throw origin, carrying the glove and the guns.
    engine::Ref<engine::GameObject> _handWeaponNode;
    // The controller node; mirrored in x for left-handed players.
    engine::Ref<engine::sdk::TrackedControllerNode> _controller;
    engine::Ref<engine::sdk::LaserPointer> _laserVisual;
    engine::Ref<engine::GameObject> _controllerVisual;
    // Chooses the interface's pointer: the controller laser.
    engine::Ref<Tolvane::GoogleInputManager> _inputManager;
    engine::Ref<engine::Animator> _gloveAnimation;
    engine::Ref<engine::GameObject> _snowGun;
    engine::Ref<engine::GameObject> _tripleSnowGun;
    engine::Ref<engine::GameObject> _iceGun;
    engine::Ref<engine::GameObject> _rocketGun;
    engine::Ref<Shield> _shield;

    // The throwing glove, shown whenever no gun is held.
    void SetGlove(engine::GameObject* glove) { _glove = glove; }

    void UpdateInputMechanism() override;
    void SetHandedness(PlayerHandedness handedness) override;
    engine::Camera* PlayerCamera() const override { return _playerCamera.get(); }
    bool ControllerConnected() const override { return true; }
    void InputFromPlayer(bool inputFromPlayer) override;
    bool HasWeapon() const override { return static_cast<bool>(_activeGun); }
    Gun* ActiveGun() const override { return _activeGun.get(); }
    void UpdateHandedness() override;
    Shield* GetShield() const override { return _shield.get(); }
    bool ShieldIsActive() const override;
    void Fire() override;
    void ActivateSnowGun() override { SwitchTo(_snowGun.get()); }
    void ActivateTripleSnowGun() override { SwitchTo(_tripleSnowGun.get()); }
    void ActivateIceGun() override { SwitchTo(_iceGun.get()); }
    void ActivateRocketGun() override { SwitchTo(_rocketGun.get()); }
    void ResetAmmo() override;
    void DropAllWeapons() override { ActivateGlove(); }
    void SetWeaponVisible(bool visible) override;

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    void StartThrowAnimation() override;

private:
    void SwitchTo(engine::GameObject* weapon);
    // Raising is gated by the action gate; lowering a raised shield never is, so it cannot stick.
    void ActivateShield(bool activate);
    void FireWeapon();
};
