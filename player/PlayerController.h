#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/Event.h"
#include "engine/time/Routine.h"
#include "player/PlayerHandedness.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class FullscrenFade;
class Gun;
class Shield;

// Base of every player rig. The hub instantiates the rig template, keeps this component and hands
// it out as Game::Player(); everyone else talks to the rig only through these operations. The
// base operations are safe defaults: a rig that does not override one does nothing and reports
// no camera, no gun, no shield and no connected controller. The base also holds what the rigs
// share: the action gate, the fire press, the throw routine, the weapon switch with its
// out-of-ammunition reaction and the single-button hold rule. Its routines count game time.
// Main thread only.
class PlayerController : public engine::Component {
public:
    // Head-locked display elements and the checkpoint marker, set by the rig template.
    engine::Ref<engine::CanvasGroup> hudImageCanvasGroup;
    // The lives counter; its world position is also the point in front of the player.
    engine::Ref<engine::Text> hudHeartText;
    engine::Ref<engine::CanvasGroup> hudMessageCanvasGroup;
    engine::Ref<engine::Text> hudMessageText;
    std::vector<engine::Ref<engine::Image>> hudHitImages;
    // Its parent's place among its siblings is the checkpoint number of CheckpointMove.
    engine::Ref<engine::Transform> checkpointTransform;
    bool moveToCheckpoint = false;
    // The full-screen fade on the rig's camera; without one the fade operations do nothing.
    engine::Ref<FullscrenFade> _fade;

    // A press held longer than this raises the shield under the single-button hold rule.
    static constexpr float ShieldHoldTime = 0.21f;
    // From a throw's press to the ball's release, and from the release to the next throw.
    static constexpr float ThrowWindUp = 0.05f;
    static constexpr float ThrowRecovery = 0.4f;

    virtual void ShowGameTutorial() {}
    // Opaque black over the view until the fade is disabled.
    virtual void BlackScreen();
    virtual void DisableFade();
    // The fade's fade-in or fade-out; without a fade, a routine that ends at its first step.
    virtual engine::Routine FadeInRoutine(float duration);
    virtual engine::Routine FadeOutRoutine(float duration);
    virtual void UpdateInputMechanism() {}
    virtual void SetHandedness(PlayerHandedness) {}
    // The rig's camera (a child of the rig root); null in the base.
    virtual engine::Camera* PlayerCamera() const { return nullptr; }
    virtual bool ControllerConnected() const { return false; }
    // True: pointer input for menus and pop-ups; false: game input.
    virtual void InputFromPlayer(bool) {}
    virtual bool HasWeapon() const { return false; }
    virtual Gun* ActiveGun() const { return nullptr; }
    virtual void UpdateHandedness() {}
    virtual Shield* GetShield() const { return nullptr; }
    virtual bool ShieldIsActive() const { return false; }
    virtual void Fire() {}
    virtual void ActivateSnowGun() {}
    virtual void ActivateTripleSnowGun() {}
    virtual void ActivateIceGun() {}
    virtual void ActivateRocketGun() {}
    virtual void ResetAmmo() {}
    virtual void DropAllWeapons() {}
    virtual void SetWeaponVisible(bool) {}
    virtual void InitLevel() {}
    // The per-frame step; each rig's own step runs this one first.
    void Update() override {}

    // The caller runs the returned routine by awaiting it inside a routine of its own.
    engine::Routine FadeIn(float duration) { return FadeInRoutine(duration); }
    engine::Routine FadeOut(float duration) { return FadeOutRoutine(duration); }
    // Moves the player to the checkpoint of checkpointTransform's parent, when moveToCheckpoint.
    void CheckpointMove();

    // The headset rigs' weapon switch: hides the gun in hand, if any, and forgets it.
    void DropWeapon();
    bool isThrowing() const { return m_isThrowing; }
    // The push of a glove throw, along the throw origin's forward direction, over one fixed step.
    virtual float ThrowForce() const { return 3200.0f; }
    float downTime() const { return m_downTime; }
    // The ball of a throw: one from the hub at `origin`, pushed along its forward direction by
    // `force` over one fixed step, with the throw's sound. Nothing without a hub or a ball.
    static void ReleaseSnowball(engine::Transform& origin, float force);

protected:
    static engine::Routine NoFade();

    // False while a tutorial pop-up is open, in states PreMenu and Menu, while firing is
    // deactivated and while the interface pointer is over an interface object (and without a hub).
    bool OkToMakeActions() const;
    // The fire press without the gate: ActiveGun() fires, or a throw starts from `origin`;
    // in state Game a shot is counted even when a throw is already under way.
    void FirePress(engine::Transform* origin);
    // Starts the throw routine unless one is under way.
    void NewSnowball(engine::Transform* origin);
    // The glove's throw animation.
    virtual void StartThrowAnimation() {}

    // Weapon switch: hides the glove and shows `weapon`; its Gun, if it has one, becomes the gun
    // in hand and its running dry drops it and shows the glove again.
    void ActivateWeapon(engine::GameObject* weapon);
    virtual void ActivateGlove();

    // The single-button hold rule on "Fire1", once a frame: a press fires at once; a hold longer
    // than ShieldHoldTime raises the shield until the release.
    void SingleButtonHoldStep();
    virtual void HoldRuleFire() {}
    virtual void HoldRuleShield(bool) {}

    engine::Ref<engine::GameObject> _glove;
    engine::Ref<Gun> _activeGun;
    bool m_isThrowing = false;
    float m_downTime = 0.0f;
    bool m_canActivateShield = false;

private:
    engine::Routine ThrowBallRoutine(engine::Ref<engine::Transform> origin);
    void ActiveGun_OutOfAmmo(const void* sender, const engine::EmptyEventArgs& e);
};
