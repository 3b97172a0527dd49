#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/Event.h"
#include "engine/time/Routine.h"
#include "player/PhoneHands.h"
#include "player/PlayerController.h"

namespace engine::sdk {
class ReticlePointer;
class TrackedControllerNode;
}  // namespace engine::sdk
namespace Tolvane {
class GoogleInputManager;
}
class HandController;

// The rig for play on the phone alone, in the three phone play modes. The player aims with the
// view: both hands hang under the camera. The right hand throws and holds the guns, the left
// holds the shield. On the touch screen (Mobile) a tap on the right half fires when the finger
// lifts and a hold there longer than ShieldHoldTime raises the shield until the finger lifts; the
// left half belongs to the camera. In the other modes "Fire1" works by the single-button hold
// rule. Fire presses go through the hub (Game::TriggerPressed), which calls Fire here. While the
// shield is up the right hand is hidden. Every reference is set by the rig template. Main thread
// only; routines count game time.
class CardboardPlayerController : public PlayerController {
public:
    // The common parent of both hands; its x scale mirrors them for a left-handed player.
    engine::Ref<engine::Transform> HandsRoot;
    engine::Ref<HandController> Left;
    engine::Ref<HandController> Right;
    // Hidden whenever the input display is set in a phone play mode.
    engine::Ref<engine::sdk::TrackedControllerNode> Controller;
    // Shown in pointer input in play mode Vr.
    engine::Ref<engine::sdk::ReticlePointer> Reticle;
    engine::Ref<Tolvane::GoogleInputManager> InputManager;
    engine::Ref<engine::Camera> Camera;
    // The controls hint shown at level start on the touch screen; it removes itself once shown.
    engine::Ref<engine::GameObject> _joystickCanvas;
    float SnowballSpeed = 2500.0f;

    void ShowGameTutorial() override;
    void UpdateInputMechanism() override;
    void SetHandedness(PlayerHandedness handedness) override;
    engine::Camera* PlayerCamera() const override { return Camera.get(); }
    bool ControllerConnected() const override { return true; }
    void InputFromPlayer(bool inputFromPlayer) override;
    bool HasWeapon() const override;
    Gun* ActiveGun() const override;
    void UpdateHandedness() override;
    Shield* GetShield() const override;
    bool ShieldIsActive() const override;
    void Fire() override;
    void ActivateSnowGun() override;
    void ActivateTripleSnowGun() override;
    void ActivateIceGun() override;
    void ActivateRocketGun() override;
    void ResetAmmo() override;
    void DropAllWeapons() override;
    float ThrowForce() const override { return SnowballSpeed; }

    // Vr: shows or hides the gaze reticle (shown, it becomes the interface's pointer) and hides
    // the controller; MagicWindow and Mobile: hides both; None: changes nothing.
    void SetInputVisible(bool visible);

    bool canActivateShield() const { return m_canActivateShield; }

    void Start() override;
    void Update() override;

protected:
    void StartThrowAnimation() override;
    void HoldRuleFire() override;
    void HoldRuleShield(bool raise) override;

private:
    void SetHandsVisible(bool enable);
    void SwitchGun(void (HandController::*activate)());
    engine::Routine ActivateShield(bool activate);
    void HandleMobileInput();
    PhoneHands Hands() const;
};
