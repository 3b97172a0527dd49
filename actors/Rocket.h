#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

// The rocket gun's bullet, on a rigid body with a trigger collider. It explodes at its first
// trigger contact (a ball it touches breaks first) or, having touched nothing, 3 s of game time
// after it was made, and every live enemy closer than explosionRadius takes one blast: one hit
// counted, 150 damage, the hit sound. An enemy is blasted once, however many of its colliders lie
// in the blast. A rocket explodes once. Main thread only.
class Rocket : public engine::Component {
public:
    const engine::Template* explosionFX = nullptr;
    float explosionRadius = 5.0f;
    // A solid collider that starts switched off; EnableCollision (an animation event) turns it on.
    engine::Ref<engine::BoxCollider> boxCollider;

    static constexpr float kFuseSeconds = 3.0f;
    static constexpr int kBlastDamage = 150;
    // The share of the rocket's velocity that pushes a blasted enemy.
    static constexpr float kPushShare = 0.25f;

    void Explode();
    void EnableCollision();
    bool exploded() const { return m_exploded; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Blast();

    bool m_exploded = false;
};
