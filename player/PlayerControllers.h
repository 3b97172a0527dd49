#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/Event.h"
#include "engine/time/Routine.h"
#include "player/PhoneHands.h"
#include "player/PlayerHandedness.h"

namespace engine::sdk {
class ReticlePointer;
class TrackedControllerNode;
}  // namespace engine::sdk
class Gun;
class HandController;
class Shield;

// The earlier form of the phone rig, still kept as a scene component beside the current one
// (CardboardPlayerController). It is no PlayerController: the hub neither creates nor calls it
// and no code refers to it; a scene may carry it. It has the phone rig's two hands, touch rule
// (play mode Mobile), shield routine, throw and weapon handling; in every other play mode it
// reads the headset controller instead of "Fire1": the app button held raises the shield every
// frame, its release lowers it, and a click while the shield is down fires. Its fire presses go
// to Game::TriggerPressed, so they reach the hub's rig, not this component's Fire. References are
// set by the scene. Main thread only; routines count game time.
class PlayerControllers : public engine::Component {
public:
    engine::Ref<engine::Transform> HandsRoot;
    engine::Ref<HandController> Left;
    engine::Ref<HandController> Right;
    engine::Ref<engine::sdk::TrackedControllerNode> Controller;
    engine::Ref<engine::sdk::ReticlePointer> Reticle;
    float SnowballSpeed = 2500.0f;

    static constexpr float ShieldHoldTime = 0.21f;

    // Ungated: the gun in the right hand fires, or a throw starts from the right hand; in state
    // Game a shot is counted.
    void Fire();
    // Starts the throw routine from `snowballThrowOrigin` unless one is under way.
    void NewSnowball(engine::Transform* snowballThrowOrigin);
    void ActivateSnowGun();
    void ActivateTripleSnowGun();
    void ActivateIceGun();
    void ActivateRocketGun();
    // The snow gun and triple snow gun only.
    void ResetAmmo();
    void DropAllWeapons();
    void SetHandedness(PlayerHandedness handedness);
    // The platform's handedness setting; its error value changes nothing.
    void UpdateHandedness();
    // For buttons a scene binds; no code calls them.
    void SetLeftHand() { SetHandedness(PlayerHandedness::Left); }
    void SetRightHand() { SetHandedness(PlayerHandedness::Right); }
    Shield* GetShield() const;
    bool ShieldIsActive() const;
    Gun* ActiveGun() const;

    // Both hands' objects are active. Setting shows or hides both and always hides the shield.
    bool HandsVisible() const;
    void SetHandsVisible(bool visible);
    // Shows or hides the controller's object and always hides the reticle, in every play mode.
    void SetInputVisible(bool visible);
    // The right hand's node.
    engine::Transform* SnowballThrowOrigin() const;

    bool isThrowing() const { return m_isThrowing; }
    float downTime() const { return m_downTime; }

    void Start() override;
    void Update() override;

private:
    void HandleControllerInput();
    void HandleMobileInput();
    void SwitchGun(void (HandController::*activate)());
    engine::Routine ActivateShield(bool activate);
    engine::Routine ThrowBallRoutine(engine::Ref<engine::Transform> snowballThrowOrigin);
    PhoneHands Hands() const;

    bool m_isThrowing = false;
    float m_downTime = 0.0f;
    bool m_canActivateShield = false;
};
