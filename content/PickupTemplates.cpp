/*
 * Turns tables of pickups, rewards and presents into resource templates, and adds the power-ups
 * and the effects they use. Register ties each path to a builder that fits out the root object it
 * is given; the builders for prizes and lightning look their effects up by path, so the effects
 * are registered first. Pickups and Rewards load templates by the same path functions that
 * registered them, so call Register before either.
 */
#include "content/PickupTemplates.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "actors/Blizzard.h"
#include "actors/Doggie.h"
#include "actors/Lightning.h"
#include "actors/Pickup.h"
#include "actors/PickupMessageSpawner.h"
#include "actors/Scores.h"
#include "content/Looks.h"
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace {

using engine::GameObject;
using Type = Pickup::PickupType;

// Instances of the prizes and their sparkles kept for reuse: slots refill all through a level.
constexpr std::size_t kPool = 8;
// A pickup sparkles as it comes and as it goes, and a refill can place one in every slot at once
// while the ones timing out leave: two for each of the town's six slots, and spare.
constexpr std::size_t kSparklePool = 16;

constexpr float kPickupRadius = 0.4f;
// Passed for the wheel's rewards, which wait to be claimed, where the ordinary pickups get 5.
constexpr int kRewardLifetime = 0;
// Long enough for the strikes on a full town (1 s, then 0.1 s and a frame per enemy).
constexpr float kPowerUpTime = 8.0f;
constexpr float kDogTime = 20.0f;
constexpr float kDogSpeed = 6.0f;

using engine::Color;

// The name serves both as the end of the resource path and as the material's name. LookOf also
// uses an entry's address as its key, so entries must stay in place for the whole run, as these
// static tables do.
struct Kind {
    const char* name;
    Type type;
    Color color;  // of its ball, so a player tells the kinds apart
};

// Both tables use the colours of the four guns, the blizzard and the pink hearts, so a reward
// looks like the pickup of its type. The dog itself wears kDogFur as well.
constexpr Color kGunGrey{0.45f, 0.5f, 0.6f, 1.0f};
constexpr Color kHeartRed{0.9f, 0.15f, 0.25f, 1.0f};
constexpr Color kBlizzardWhite{0.85f, 0.95f, 1.0f, 1.0f};
constexpr Color kDogFur{0.6f, 0.4f, 0.2f, 1.0f};
constexpr Color kTripleGrey{0.3f, 0.35f, 0.45f, 1.0f};
constexpr Color kIceBlue{0.45f, 0.85f, 0.95f, 1.0f};
constexpr Color kHeartsPink{1.0f, 0.45f, 0.7f, 1.0f};
constexpr Color kRocketOrange{0.95f, 0.5f, 0.1f, 1.0f};

// The spawner's kind order, then the ammunition pickup.
constexpr Kind kPickups[] = {
    {"Snowgun", Type::Snowgun, kGunGrey},
    {"Heart", Type::Heart, kHeartRed},
    {"Shield", Type::Shield, {0.2f, 0.45f, 0.95f, 1.0f}},
    {"Blizzard", Type::Blizzard, kBlizzardWhite},
    {"FiveHearts", Type::SuperHeart, kHeartsPink},
    {"Triplegun", Type::DoubleSnowgun, kTripleGrey},
    {"Icegun", Type::Icegun, kIceBlue},
    {"Doggie", Type::Doggie, kDogFur},
    {"Slomo", Type::Slomo, {0.6f, 0.3f, 0.85f, 1.0f}},
    {"Traitor", Type::Traitor, {0.3f, 0.75f, 0.3f, 1.0f}},
    {"Rocketgun", Type::Rocketgun, kRocketOrange},
    {"Lightning", Type::Lightning, {1.0f, 0.9f, 0.2f, 1.0f}},
    {"Ammo", Type::Ammo, {0.8f, 0.65f, 0.3f, 1.0f}},
};

// Names need not match those in kPickups: SuperHeart is "Hearts" here and "FiveHearts" there.
// Match entries by type.
constexpr Kind kRewards[] = {
    {"Snowgun", Type::Snowgun, kGunGrey},
    {"Triplegun", Type::DoubleSnowgun, kTripleGrey},
    {"Icegun", Type::Icegun, kIceBlue},
    {"Hearts", Type::SuperHeart, kHeartsPink},
    {"Blizzard", Type::Blizzard, kBlizzardWhite},
    {"Rocketgun", Type::Rocketgun, kRocketOrange},
};

struct Present {
    const char* name;
    float radius;
    int score;
    Color wrapping;
};

constexpr Present kPresents[] = {{"Small", 0.2f, 400, {0.85f, 0.15f, 0.15f, 1.0f}},
                                 {"Medium", 0.3f, 300, {0.15f, 0.6f, 0.25f, 1.0f}},
                                 {"Big", 0.4f, 200, {0.2f, 0.35f, 0.85f, 1.0f}}};

std::string PickupPath(const Kind& kind) { return std::string("Pickups/") + kind.name; }
// The space is part of the path: Icegun becomes "Rewards/Super Icegun".
std::string RewardPath(const Kind& kind) { return std::string("Rewards/Super ") + kind.name; }

// One puff and no stream: the emission rate is zero, so the particles come from the single burst
// at time 0. The pickup sparkle, for example, throws 16 particles at once and they live 0.6 s.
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

// A mesh and material made once per kind and shared by its copies, so that the renderer keeps
// one of each.
struct Look {
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

// Calls make only the first time an entry is seen, then returns the stored look. The key is the
// address, not the contents, so pass the table entry itself and never a copy. The map is static
// per type: a Snowgun pickup and a Snowgun reward are separate entries with separate looks. The
// returned reference stays good because a std::map does not move its elements when others are
// added.
template <class Of>
const Look& LookOf(const Of& kind, const std::function<Look()>& make) {
    static std::map<const Of*, Look> looks;
    auto found = looks.find(&kind);
    if (found == looks.end()) found = looks.emplace(&kind, make()).first;
    return found->second;
}

void Show(GameObject& root, const Look& look) { Looks::Show(root, look.mesh, look.material); }

void PickupObject(GameObject& root, const Kind& kind, int lifetime) {
    PrizeBody(root, kPickupRadius);
    // The ball is drawn at the same radius as its colliders, so what the player sees is what a
    // snowball touches.
    Show(root, LookOf(kind, [&kind] { return Look{engine::Mesh::Sphere(kPickupRadius), Looks::Lit(kind.name, kind.color)}; }));
    const Type type = kind.type;
    auto* pickup = root.AddComponent<Pickup>();
    pickup->m_pickupType = type;
    pickup->m_pickupFX = engine::Resources::Load("FX/PickupSparkle");
    pickup->lifetime = lifetime;
    root.AddComponent<PickupMessageSpawner>();
}

// Unlike PickupObject, this adds a single solid sphere and no trigger.
void PresentObject(GameObject& root, const Present& present) {
    root.SetLayer(PhysicsLayers::Prize);
    root.AddComponent<engine::SphereCollider>()->SetRadius(present.radius);
    // A box that fits inside the ball it is claimed by.
    Show(root, LookOf(present, [&present] {
             return Look{engine::Mesh::Box(engine::Vector3(present.radius * 1.4f)), Looks::Lit(present.name, present.wrapping)};
         }));
    auto* scores = root.AddComponent<Scores>();
    // Must follow Show, which adds the renderer found here.
    scores->presentRenderer = root.GetComponent<engine::MeshRenderer>();
    scores->score = present.score;
    scores->claimFX = engine::Resources::Load("FX/PresentClaim");
}

// The power-up builders add no particle system of their own, so their time is set outright: 8 s
// for the blizzard and the lightning, 20 s for the dog.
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
    // The agent moves the dog, so the body is kinematic and weightless to keep physics from
    // pushing it or pulling it down.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    // Wider than the dog: its box reaches 0.4 ahead of the centre, so the trigger starts 0.2
    // before its nose.
    trigger->SetRadius(0.6f);
    trigger->SetIsTrigger(true);
    root.AddComponent<Doggie>();
    static const Look dog{engine::Mesh::Box(engine::Vector3(0.35f, 0.4f, 0.8f)), Looks::Lit("Doggie", kDogFur)};
    Show(root, dog);
    Lasts(root, kDogTime);
}

}  // namespace

void PickupTemplates::Register() {
    engine::Resources::Register("FX/PickupSparkle", [](GameObject& root) { Burst(root, 16, 0.6f); }, kSparklePool);
    engine::Resources::Register("FX/PresentClaim", [](GameObject& root) { Burst(root, 24, 0.8f); }, kPool);
    engine::Resources::Register("FX/LightningStrike", [](GameObject& root) { Burst(root, 30, 0.3f); });
    for (const Kind& kind : kPickups) {
        // The builder keeps a reference to the table entry, not to the loop's variable, and may
        // use it long after Register returns. A table local to this function would leave it
        // dangling.
        engine::Resources::Register(PickupPath(kind), [&kind](GameObject& root) { PickupObject(root, kind, 5); }, kPool);
    }
    for (const Kind& kind : kRewards) {
        engine::Resources::Register(RewardPath(kind),
                                    [&kind](GameObject& root) { PickupObject(root, kind, kRewardLifetime); });
    }
    for (const Present& present : kPresents) {
        engine::Resources::Register(
            std::string("Presents/") + present.name, [&present](GameObject& root) { PresentObject(root, present); }, kPool);
    }
    engine::Resources::Register("PowerUps/Blizzard", BlizzardObject);
    engine::Resources::Register("PowerUps/Lightning", LightningObject);
    engine::Resources::Register("PowerUps/Doggie", DoggieObject);
}

std::vector<const engine::Template*> PickupTemplates::Pickups() {
    std::vector<const engine::Template*> list;
    // The list keeps the table's order, so Snowgun is at 0, Lightning at 11 and Ammo last at 12. A
    // kind inserted earlier shifts all those after it, which matters to whoever picks by index.
    for (const Kind& kind : kPickups) list.push_back(engine::Resources::Load(PickupPath(kind)));
    return list;
}

std::vector<const engine::Template*> PickupTemplates::Rewards() {
    std::vector<const engine::Template*> list;
    // Also in table order, from Snowgun at 0 to Rocketgun at 5.
    for (const Kind& kind : kRewards) list.push_back(engine::Resources::Load(RewardPath(kind)));
    return list;
}
