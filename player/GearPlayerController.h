#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "player/PlayerController.h"

namespace engine {
class Animator;
namespace sdk {
class CameraRig;
}  // namespace sdk
}  // namespace engine
namespace Tolvane {
class GearInputManager;
}

// The rig of the headset family with tracked remotes. With a remote connected (the right one when
// both are) the player aims with it, throws with its index trigger and holds up the shield with
// its touchpad, and the hand follows the remote's anchor of the camera rig with smoothing; the
// weapons, glove and shield hang on the hand's nodes. Without one the player aims with the head
// and uses "Fire1" by the single-button hold rule, with the head's nodes. The rig checks the
// connection each frame and switches the pointer, the input mode's visuals and the mirroring of
// a left remote's hand at once; the glove, a gun and the shield move to the new mode's nodes when
// they are next activated. Every reference is set by the rig template. Main thread only.
class GearPlayerController : public PlayerController {
public:
    engine::Ref<engine::sdk::CameraRig> _cameraRig;
    // The hand that follows the remote, under the rig's tracking space; mirrored for a left remote.
    engine::Ref<engine::GameObject> _handTarget;
    engine::Ref<engine::GameObject> _handWeaponNode;
    engine::Ref<engine::GameObject> _headWeaponNode;
    // Holds the glove and is the throw origin in head aiming.
    engine::Ref<engine::GameObject> _headHandNode;
    engine::Ref<engine::GameObject> _handShieldNode;
    // Holds the glove and is the throw origin with a remote.
    engine::Ref<engine::GameObject> _handRoot;
    engine::Ref<engine::GameObject> _headShieldNode;
    float _smooting = 30.0f;  // hand-follow rate per second
    engine::Ref<Tolvane::GearInputManager> _inputManager;
    engine::Ref<engine::GameObject> _leftHand;
    engine::Ref<engine::GameObject> _rightHand;
    engine::Ref<engine::GameObject> _headReticle;
    engine::Ref<engine::GameObject> _leftLaser;
    engine::Ref<engine::GameObject> _rightLaser;
    engine::Ref<engine::Animator> _gloveAnimation;
    engine::Ref<engine::GameObject> _snowGun;
    engine::Ref<engine::GameObject> _tripleSnowGun;
    engine::Ref<engine::GameObject> _iceGun;
    engine::Ref<engine::GameObject> _rocketGun;
    engine::Ref<Shield> _shield;

    // The throwing glove, shown whenever no gun is held.
    void SetGlove(engine::GameObject* glove) { _glove = glove; }
    PlayerHandedness handedness() const { return _handedness; }
    bool currentInputFromPlayerState() const { return _currentInputFromPlayerState; }

    // The left-eye camera of the camera rig.
    engine::Camera* PlayerCamera() const override;
    bool ControllerConnected() const override { return _controllerConnected; }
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
    void DropAllWeapons() override;
    void SetWeaponVisible(bool visible) override;
    void InitLevel() override { ActivateGlove(); }

    void Start() override;
    void Update() override;

protected:
    void StartThrowAnimation() override;
    void ActivateGlove() override;
    void HoldRuleFire() override { Fire(); }
    void HoldRuleShield(bool raise) override { ActivateShield(raise); }

private:
    void UpdateControllerState();
    void SwitchTo(engine::GameObject* weapon);
    // The node of the present aiming mode: the hand's with a remote, else the head's.
    engine::Transform* ModeNode(const engine::Ref<engine::GameObject>& hand, const engine::Ref<engine::GameObject>& head) const;
    // Raising is gated by the action gate; lowering a raised shield never is, so it cannot stick.
    void ActivateShield(bool activate);
    void FireWeapon();
    void FollowHand();

    PlayerHandedness _handedness = PlayerHandedness::Right;
    bool _currentInputFromPlayerState = false;
    bool _controllerConnected = false;
};
