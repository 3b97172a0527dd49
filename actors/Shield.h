#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Event.h"

// The component on the rig's shield object, given out as PlayerController::GetShield(). An enemy
// ball that strikes the shield's "ShieldCollision" object while the shield is up calls Hit.
// Main thread only.
class Shield : public engine::Component {
public:
    // Raised by every Hit; nothing in the game subscribes, a scene may.
    engine::Event<engine::EmptyEventArgs> ShieldHit;

    // Raises ShieldHit, then plays the sound service's hitShield.
    void Hit();

protected:
    void OnShieldHit(const engine::EmptyEventArgs& e);
};
