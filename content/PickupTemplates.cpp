#include "content/PickupTemplates.h"

#include <string>

#include "actors/Blizzard.h"
#include "actors/Doggie.h"
#include "actors/Lightning.h"
#include "actors/Pickup.h"
#include "actors/PickupMessageSpawner.h"
#include "actors/Scores.h"
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using Type = Pickup::PickupType;

constexpr float kPickupRadius = 0.4f;
constexpr int kRewardLifetime = 0;
// Long enough for the strikes on a full town (1 s, then 0.1 s and a frame per enemy).
constexpr float kPowerUpTime = 8.0f;
constexpr float kDogTime = 20.0f;
constexpr float kDogSpeed = 6.0f;

struct Kind {
    const char* name;
    Type type;
};

// The spawner's kind order, then the ammunition pickup.
constexpr Kind kPickups[] = {
    {"Snowgun", Type::Snowgun},     {"Heart", Type::Heart},         {"Shield", Type::Shield},
    {"Blizzard", Type::Blizzard},   {"FiveHearts", Type::SuperHeart}, {"Triplegun", Type::DoubleSnowgun},
    {"Icegun", Type::Icegun},       {"Doggie", Type::Doggie},       {"Slomo", Type::Slomo},
    {"Traitor", Type::Traitor},     {"Rocketgun", Type::Rocketgun}, {"Lightning", Type::Lightning},
    {"Ammo", Type::Ammo},
};

constexpr Kind kRewards[] = {
    {"Snowgun", Type::Snowgun},   {"Triplegun", Type::DoubleSnowgun}, {"Icegun", Type::Icegun},
    {"Hearts", Type::SuperHeart}, {"Blizzard", Type::Blizzard},       {"Rocketgun", Type::Rocketgun},
};

struct Present {
    const char* name;
    float radius;
    int score;
};

constexpr Present kPresents[] = {{"Small", 0.2f, 400}, {"Medium", 0.3f, 300}, {"Big", 0.4f, 200}};

std::string PickupPath(const Kind& kind) { return std::string("Pickups/") + kind.name; }
std::string RewardPath(const Kind& kind) { return std::string("Rewards/Super ") + kind.name; }

void Burst(GameObject& root, int particles, float seconds) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->SetLoop(false);
    burst->SetDuration(0.1f);
    burst->SetStartLifetime(seconds);
    burst->SetStartSpeed(1.5f);
    burst->SetEmissionRate(0.0f);
    burst->SetBursts({{0.0f, particles}});
    root.AddComponent<engine::AutoDestroyEffect>();
}

// The claim trigger and a solid sphere of the same size on the prize layer.
void PrizeBody(GameObject& root, float radius) {
    root.SetLayer(PhysicsLayers::Prize);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(radius);
    trigger->SetIsTrigger(true);
    root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
}

void PickupObject(GameObject& root, Type type, int lifetime) {
    PrizeBody(root, kPickupRadius);
    auto* pickup = root.AddComponent<Pickup>();
    pickup->m_pickupType = type;
    pickup->m_pickupFX = engine::Resources::Load("FX/PickupSparkle");
    pickup->lifetime = lifetime;
    root.AddComponent<PickupMessageSpawner>();
}

void PresentObject(GameObject& root, const Present& present) {
    root.SetLayer(PhysicsLayers::Prize);
    root.AddComponent<engine::SphereCollider>()->SetRadius(present.radius);
    auto* scores = root.AddComponent<Scores>();
    scores->score = present.score;
    scores->claimFX = engine::Resources::Load("FX/PresentClaim");
}

void Lasts(GameObject& root, float seconds) { root.AddComponent<engine::AutoDestroyEffect>()->SetLifetime(seconds); }

void BlizzardObject(GameObject& root) {
    root.AddComponent<Blizzard>();
    Lasts(root, kPowerUpTime);
}

void LightningObject(GameObject& root) {
    root.AddComponent<Lightning>()->fx = engine::Resources::Load("FX/LightningStrike");
    Lasts(root, kPowerUpTime);
}

void DoggieObject(GameObject& root) {
    root.AddComponent<engine::NavMeshAgent>()->speed = kDogSpeed;
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.6f);
    trigger->SetIsTrigger(true);
    root.AddComponent<Doggie>();
    Lasts(root, kDogTime);
}

}  // namespace

void PickupTemplates::Register() {
    engine::Resources::Register("FX/PickupSparkle", [](GameObject& root) { Burst(root, 16, 0.6f); });
    engine::Resources::Register("FX/PresentClaim", [](GameObject& root) { Burst(root, 24, 0.8f); });
    engine::Resources::Register("FX/LightningStrike", [](GameObject& root) { Burst(root, 30, 0.3f); });
    for (const Kind& kind : kPickups) {
        engine::Resources::Register(PickupPath(kind), [&kind](GameObject& root) { PickupObject(root, kind.type, 5); });
    }
    for (const Kind& kind : kRewards) {
        engine::Resources::Register(RewardPath(kind),
                                    [&kind](GameObject& root) { PickupObject(root, kind.type, kRewardLifetime); });
    }
    for (const Present& present : kPresents) {
        engine::Resources::Register(std::string("Presents/") + present.name,
                                    [&present](GameObject& root) { PresentObject(root, present); });
    }
    engine::Resources::Register("PowerUps/Blizzard", BlizzardObject);
    engine::Resources::Register("PowerUps/Lightning", LightningObject);
    engine::Resources::Register("PowerUps/Doggie", DoggieObject);
}

std::vector<const engine::Template*> PickupTemplates::Pickups() {
    std::vector<const engine::Template*> list;
    for (const Kind& kind : kPickups) list.push_back(engine::Resources::Load(PickupPath(kind)));
    return list;
}

std::vector<const engine::Template*> PickupTemplates::Rewards() {
    std::vector<const engine::Template*> list;
    for (const Kind& kind : kRewards) list.push_back(engine::Resources::Load(RewardPath(kind)));
    return list;
}
