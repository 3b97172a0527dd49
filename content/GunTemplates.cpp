#include "content/GunTemplates.h"

#include <cstddef>

#include "actors/Gun.h"
#include "actors/Icegun.h"
#include "actors/Rocket.h"
#include "actors/Rocketgun.h"
#include "actors/Snowball.h"
#include "actors/Snowgun.h"
#include "actors/TripleSnowgun.h"
#include "content/Looks.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kBallRadius = 0.12f;
// 10000 N over one 0.02 s step: 200 N s, which sends 8 kg off at 25 m/s, about the throw's speed.
constexpr float kBulletMass = 8.0f;
constexpr float kBulletDrag = 0.05f;
// The rocket's trigger is wider than its body, so that a rocket at the guns' speed cannot slip
// past an enemy between two physics steps.
constexpr float kRocketTriggerRadius = 0.3f;
constexpr Vector3 kRocketBody(0.12f, 0.12f, 0.4f);
constexpr Vector3 kMuzzleOffset(0.0f, 0.0f, 0.3f);
constexpr Vector3 kGunBody(0.07f, 0.1f, 0.3f);
// The triple gun's outer barrels sit apart, so that their balls do not meet, and turn this far
// to each side.
constexpr float kBarrelSpacing = 0.3f;
constexpr float kSpreadDegrees = 6.0f;
// Instances of the shots' templates kept for reuse: a gun makes several a second.
constexpr std::size_t kPool = 32;

// A gun's body behind its muzzle, in the gun's colour.
void GunBody(GameObject& node, const char* name, const engine::Color& color) {
    GameObject* body = GameObject::Create("Body", &node.transform());
    body->transform().SetLocalPosition(Vector3(0.0f, 0.0f, kMuzzleOffset.z * 0.5f));
    Looks::Show(*body, engine::Mesh::Box(kGunBody), Looks::Lit(name, color));
}

void Bullet(GameObject& root, float radius, int damage) {
    root.SetLayer(PhysicsLayers::PlayerSnowball);
    // Every bullet of the guns is one size: one mesh and material for all of them.
    static const auto snow = Looks::Lit("GunSnowball", Looks::kSnow);
    static const auto sphere = engine::Mesh::Sphere(radius);
    Looks::Show(root, sphere, snow);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(kBulletMass);
    body->SetDrag(kBulletDrag);
    root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    auto* ball = root.AddComponent<Snowball>();
    ball->m_hitEffect = engine::Resources::Load("FX/SnowballHit");
    ball->m_deathEffect = engine::Resources::Load("FX/SnowballDeath");
    ball->m_hitDamage = damage;
}

void RocketBullet(GameObject& root) {
    root.SetLayer(PhysicsLayers::PlayerSnowball);
    static const auto paint = Looks::Lit("Rocket", engine::Color(0.85f, 0.2f, 0.15f, 1.0f));
    static const auto shape = engine::Mesh::Box(kRocketBody);
    Looks::Show(root, shape, paint);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(kBulletMass);
    body->SetDrag(kBulletDrag);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(kRocketTriggerRadius);
    trigger->SetIsTrigger(true);
    auto* solid = root.AddComponent<engine::BoxCollider>();
    solid->SetSize(kRocketBody);
    solid->SetEnabled(false);
    auto* rocket = root.AddComponent<::Rocket>();
    rocket->explosionFX = engine::Resources::Load("FX/RocketExplosion");
    rocket->boxCollider = solid;
}

void Explosion(GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->SetLoop(false);
    burst->SetDuration(0.2f);
    burst->SetStartLifetime(0.8f);
    burst->SetStartSpeed(8.0f);
    burst->SetEmissionRate(0.0f);
    burst->SetBursts({{0.0f, 80}});
    root.AddComponent<engine::AutoDestroyEffect>();
}

void ShortEffect(GameObject& root) { root.AddComponent<engine::AutoDestroyEffect>()->SetLifetime(1.0f); }

// A muzzle turned by `yawDegrees` from the hand's forward, `side` metres to its right.
engine::Transform* Muzzle(GameObject& gun, float yawDegrees, float side = 0.0f) {
    GameObject* muzzle = GameObject::Create("Muzzle", &gun.transform());
    muzzle->transform().SetLocalPosition(kMuzzleOffset + Vector3(side, 0.0f, 0.0f));
    muzzle->transform().SetLocalRotation(engine::Quat::Euler(0.0f, yawDegrees, 0.0f));
    return &muzzle->transform();
}

void AmmoCanvas(GameObject& node, Gun& gun) {
    GameObject* canvas = GameObject::Create("AmmoCanvas", &node.transform());
    canvas->transform().SetLocalPosition(Vector3(0.0f, 0.12f, 0.1f));
    gun.m_canvasTransform = canvas->AddComponent<engine::RectTransform>();
    gun.m_textAmmo = GameObject::Create("AmmoText", &canvas->transform())->AddComponent<engine::Text>();
}

// The single-muzzle guns shoot along the reverse of their muzzle's forward.
template <class G>
G& SingleMuzzleGun(GameObject& node, const char* bullet) {
    auto* gun = node.AddComponent<G>();
    gun->m_bullet = bullet ? engine::Resources::Load(bullet) : nullptr;
    gun->m_muzzleFX = engine::Resources::Load("FX/MuzzleFlash");
    gun->m_bulletTransforms.emplace_back(Muzzle(node, 180.0f));
    AmmoCanvas(node, *gun);
    return *gun;
}

}  // namespace

void GunTemplates::Register() {
    engine::Resources::Register("Weapons/GunSnowball", [](GameObject& root) { Bullet(root, kBallRadius, 500); }, kPool);
    engine::Resources::Register("FX/RocketExplosion", Explosion, kPool);
    engine::Resources::Register("Weapons/Rocket", RocketBullet, kPool);
    engine::Resources::Register("FX/MuzzleFlash", ShortEffect, kPool);
}

void GunTemplates::Snowgun(GameObject& node) {
    SingleMuzzleGun<::Snowgun>(node, "Weapons/GunSnowball");
    GunBody(node, "Snowgun", engine::Color(0.45f, 0.5f, 0.6f, 1.0f));
}

void GunTemplates::TripleSnowgun(GameObject& node) {
    auto* gun = node.AddComponent<::TripleSnowgun>();
    gun->m_bullet = engine::Resources::Load("Weapons/GunSnowball");
    for (const float side : {0.0f, -1.0f, 1.0f}) {
        gun->m_bulletTransforms.emplace_back(Muzzle(node, side * kSpreadDegrees, side * kBarrelSpacing));
    }
    AmmoCanvas(node, *gun);
    GunBody(node, "TripleSnowgun", engine::Color(0.3f, 0.35f, 0.45f, 1.0f));
}

void GunTemplates::Icegun(GameObject& node) {
    auto& gun = SingleMuzzleGun<::Icegun>(node, nullptr);
    GameObject* dot = GameObject::Create("LaserSight", &node.transform());
    Looks::Show(*dot, engine::Mesh::Sphere(0.02f), Looks::Lit("LaserSight", engine::Color(1.0f, 0.1f, 0.1f, 1.0f)));
    dot->SetActive(false);
    gun.laserSight = dot;
    GunBody(node, "Icegun", engine::Color(0.45f, 0.85f, 0.95f, 1.0f));
}

void GunTemplates::Rocketgun(GameObject& node) {
    SingleMuzzleGun<::Rocketgun>(node, "Weapons/Rocket");
    GunBody(node, "Rocketgun", engine::Color(0.35f, 0.4f, 0.3f, 1.0f));
}
