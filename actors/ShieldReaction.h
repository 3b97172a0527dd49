#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// Sits on the shield object beside its reach, a trigger volume: the shield's visible part (which
// carries the "ShieldCollision" that blocks balls) reaches toward the small enemy ball that last
// entered the reach, and returns to its rest place, the ghost marker, once that ball is gone.
// Bigger balls (boulders) are not reached for. It moves in game time, so a time scale of 0 holds
// it still. Main thread only.
class ShieldReaction : public engine::Component {
public:
    engine::Ref<engine::GameObject> shieldVisual;
    engine::Ref<engine::GameObject> shieldGhost;
    // The ball reached for; reads null once that ball is freed.
    engine::Ref<engine::GameObject> target;
    // The share of the remaining way covered per second of game time (at most all of it in a frame).
    float speed = 20.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
};
