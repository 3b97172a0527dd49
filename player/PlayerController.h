#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "player/PlayerHandedness.h"

namespace engine {
class Camera;
}
class Gun;
class Shield;

// Base of every player rig. The hub instantiates the rig template, keeps this component and hands
// it out as Game::Player(); everyone else talks to the rig only through these operations. The
// base operations are safe defaults: a rig that does not override one does nothing and reports
// no camera, no gun, no shield and no connected controller. Main thread only.
class PlayerController : public engine::Component {
public:
    virtual void ShowGameTutorial() {}
    virtual void BlackScreen() {}
    virtual void DisableFade() {}
    // The rig's fade-in or fade-out; the base's ends at its first step.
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

    // The caller runs the returned routine by awaiting it inside a routine of its own.
    engine::Routine FadeIn(float duration) { return FadeInRoutine(duration); }
    engine::Routine FadeOut(float duration) { return FadeOutRoutine(duration); }

protected:
    static engine::Routine NoFade();
};
