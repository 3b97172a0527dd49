/*
 * Registers builder functions for the balls and their effects under resource paths. Both kinds of
 * ball set up their own physics body and then share Ball, which adds the collider, the look and
 * the Snowball component with its two effects. The enemy builder serves the snowball and the
 * boulder, which differ in radius and size alone.
 */
#include "content/SnowballTemplates.h"

#include <cstddef>
#include <memory>

#include "actors/GingerBoulderCollisionCheck.h"
#include "actors/Snowball.h"
#include "actors/SnowballHitEffect.h"
#include "content/Looks.h"
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// A ball of size 1; Snowball scales it by its size.
constexpr float kBallRadius = 0.12f;
constexpr float kBoulderRadius = 0.25f;
// 3200 N over one 0.02 s step gives 64 / mass m/s.
constexpr float kPlayerBallMass = 2.5f;
constexpr float kPlayerBallDrag = 0.05f;
// Instances of the balls' templates and their effects kept for reuse: made several a second.
constexpr std::size_t kPool = 32;

void Puff(engine::GameObject& root, int particles, float speed) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->SetLoop(false);
    burst->SetDuration(0.1f);
    burst->SetStartLifetime(0.5f);
    burst->SetStartSpeed(speed);
    // No steady emission: the particles come from the one burst at time zero. At a lifetime of 0.5
    // s, a hit's 8 particles fly about 0.75 m and a death's 24 about 1.5 m.
    burst->SetEmissionRate(0.0f);
    burst->SetBursts({{0.0f, particles}});
    root.AddComponent<engine::AutoDestroyEffect>();
}

void HitEffect(engine::GameObject& root) {
    Puff(root, 8, 1.5f);
    root.AddComponent<SnowballHitEffect>();
}

void DeathEffect(engine::GameObject& root) { Puff(root, 24, 3.0f); }

// Balls of one radius share one mesh: the enemies throw several a second.
std::shared_ptr<const engine::Mesh> BallMesh(float radius) {
    static const auto ball = engine::Mesh::Sphere(kBallRadius);
    static const auto boulder = engine::Mesh::Sphere(kBoulderRadius);
    // Comparing floats exactly works because the callers pass these same constants. Another radius
    // gets a new mesh on each call, so a new kind of ball thrown often needs a static of its own.
    if (radius == kBallRadius) return ball;
    if (radius == kBoulderRadius) return boulder;
    return engine::Mesh::Sphere(radius);
}

Snowball& Ball(engine::GameObject& root, int layer, float radius) {
    root.SetLayer(layer);
    root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    // Made with the first ball and reused for the later ones.
    static const auto snow = Looks::Lit("Snowball", Looks::kSnow);
    Looks::Show(root, BallMesh(radius), snow);
    auto* ball = root.AddComponent<Snowball>();
    // Looked up by path while a ball is being built, so both effects must be registered by then;
    // Register puts them first.
    ball->m_hitEffect = engine::Resources::Load("FX/SnowballHit");
    ball->m_deathEffect = engine::Resources::Load("FX/SnowballDeath");
    return *ball;
}

void PlayerSnowball(engine::GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    // The mass sets the range, as the throw force is fixed: 3200 * 0.02 / 2.5 is 25.6 m/s, and
    // doubling the mass would halve that.
    body->SetMass(kPlayerBallMass);
    body->SetDrag(kPlayerBallDrag);
    Ball(root, PhysicsLayers::PlayerSnowball, kBallRadius);
}

void EnemyBall(engine::GameObject& root, float radius, int size) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    // The arc is scripted, so neither forces nor gravity may pull the ball off it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    Ball(root, PhysicsLayers::EnemySnowball, radius).size = size;
    // The player may shoot down every enemy ball: a ball takes one size off it.
    root.AddComponent<GingerBoulderCollisionCheck>();
}

}  // namespace

void SnowballTemplates::Register() {
    engine::Resources::Register("FX/SnowballHit", HitEffect, kPool);
    engine::Resources::Register("FX/SnowballDeath", DeathEffect, kPool);
    engine::Resources::Register("Snowballs/PlayerSnowball", PlayerSnowball, kPool);
    engine::Resources::Register("Snowballs/EnemySnowball",
                                [](engine::GameObject& root) { EnemyBall(root, kBallRadius, 1); }, kPool);
    engine::Resources::Register("Snowballs/SantaBoulder",
                                [](engine::GameObject& root) { EnemyBall(root, kBoulderRadius, 2); }, kPool);
}
