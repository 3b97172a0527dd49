#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class Collider;
}

// A decoy ball placed in a scene: it flies straight along its own forward at `speed` (game time)
// until it touches an enemy, which it knocks down with 500 damage, and then breaks with the glove
// sound and its break effect. Nothing else removes it; it breaks once. Main thread only.
class FakeSnowball : public engine::Component {
public:
    const engine::Template* m_deathEffect = nullptr;
    float speed = 1.0f;  // world units per second

    static constexpr int kDamage = 500;

    void Die();

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool m_dead = false;
};
