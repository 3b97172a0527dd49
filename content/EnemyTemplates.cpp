/*
 * Builds the enemies and the things they wear, fire, sound and leave behind, as functions that
 * fill an empty root object. Each enemy kind calls BuildBody for the shared components, bones and
 * template references, then overrides fields on the Enemy it returns. References are resolved by
 * path while a builder runs, so the order inside Register does not matter, but the snowball
 * templates must be registered before the first enemy is built. The materials and the animator
 * controller are function statics, shared by the instances.
 */
#include "content/EnemyTemplates.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "actors/Enemy.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Instances of the sounds and effects of every throw and hit kept for reuse: many a second.
constexpr std::size_t kPool = 16;

// The one name serves both the state and its clip. A state that does not loop should be given an
// exit state, as "Throw" is below.
engine::AnimatorState State(const char* name, float length, bool loop, std::vector<engine::AnimationEvent> events = {},
                           const char* exitState = "") {
    engine::AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = length;
    state.clip.loop = loop;
    state.clip.events = std::move(events);
    state.exitState = exitState;
    return state;
}

// The stand pose is the locomotion blend at speed 0, so "Run" also stands.
std::shared_ptr<const engine::AnimatorController> EnemyController() {
    // Built on the first call and then shared by every enemy; it is const because a change would
    // reach all of them.
    static const auto controller = [] {
        auto data = std::make_shared<engine::AnimatorController>();
        // "Throw" raises its event at 0.45 of a clip 1.0 long, before the clip ends and the state
        // passes back to "Run".
        data->states = {State("Run", 0.8f, true), State("Crouch", 1.0f, true),
                        State("Throw", 1.0f, false, {{0.45f, "ThrowEvent"}}, "Run")};
        // Nothing in the game sets "Stand"; the development tools' animation test stands a
        // crouching enemy up with it.
        data->transitions = {{"", "Run", "Run"}, {"", "Run", "Stand"}, {"", "Crouch", "Crouch"}, {"", "Throw", "Throw"}};
        return data;
    }();
    return controller;
}

// The offset is local to the parent, so moving a bone carries the nodes below it along.
GameObject* Node(const char* name, GameObject& parent, const Vector3& at) {
    GameObject* node = GameObject::Create(name, &parent.transform());
    node->transform().SetLocalPosition(at);
    return node;
}

// Creates a new material on each call; callers keep the result in a static so that instances share
// it.
std::shared_ptr<engine::Material> Cloth(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(nullptr);
    material->SetName(name);
    material->SetColor(color);
    return material;
}

// A skinned mesh over the bones from `rootBone`, its box about `size` around the node.
void Skin(GameObject& node, engine::Transform& rootBone, const Vector3& size, std::shared_ptr<engine::Material> material) {
    auto* mesh = node.AddComponent<engine::SkinnedMeshRenderer>();
    mesh->SetRootBone(&rootBone);
    mesh->SetLocalBounds(engine::Bounds::FromCenterSize(Vector3(0.0f), size));
    mesh->SetSharedMaterial(std::move(material));
}

// Armature > Hips > Spine > (Neck > Head, RightArm > RightHand > WeaponSocket), and the body's
// skinned mesh over them.
void BuildBones(GameObject& root, Enemy& enemy) {
    // Offsets add up down the chain: the hips are at 0.95, the spine at 1.25, the neck at 1.65 and
    // the head at 1.8 above the root. The weapon socket ends at (0.35, 1.25, 0.3), to the right
    // and in front of the body. Peelable finds the hips by path and Ragdoll repeats bone names, so
    // a rename here has to be made there too.
    GameObject* hips = Node("Hips", *Node("Armature", root, Vector3(0.0f)), Vector3(0.0f, 0.95f, 0.0f));
    static const auto body = Cloth("Enemy Body", engine::Color(0.8f, 0.2f, 0.2f, 1.0f));
    // The node is at 0.9 and the box is 1.8 high, so the bounds reach from the root's origin up to
    // the head bone.
    Skin(*Node("Body", root, Vector3(0.0f, 0.9f, 0.0f)), hips->transform(), Vector3(0.7f, 1.8f, 0.4f), body);
    GameObject* spine = Node("Spine", *hips, Vector3(0.0f, 0.3f, 0.0f));
    Node("Head", *Node("Neck", *spine, Vector3(0.0f, 0.4f, 0.0f)), Vector3(0.0f, 0.15f, 0.0f));
    GameObject* hand = Node("RightHand", *Node("RightArm", *spine, Vector3(0.25f, 0.3f, 0.0f)), Vector3(0.1f, -0.3f, 0.2f));
    enemy.m_weaponTransform = &Node("WeaponSocket", *hand, Vector3(0.0f, 0.0f, 0.1f))->transform();
}

// The common part of all enemy kinds. It returns the Enemy so that the caller can set what
// differs; fields that neither function sets keep the defaults of the Enemy class.
Enemy& BuildBody(GameObject& root, float agentSpeed) {
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->speed = agentSpeed;
    // Slightly wider than the 0.35 capsule below, which leaves 0.05 between the capsule and the
    // edge of the agent.
    agent->radius = 0.4f;
    agent->height = 1.8f;
    // A kinematic body is not moved by gravity or collisions, so physics does not compete with the
    // agent for the position.
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    auto* steps = root.AddComponent<engine::AudioSource>();
    steps->SetLoop(true);
    // The source stays silent until something plays it, and then loops until it is stopped.
    steps->SetPlayOnAwake(false);
    root.AddComponent<engine::Animator>()->SetController(EnemyController());
    auto* enemy = root.AddComponent<Enemy>();
    // The Enemy has to exist by now, because the bones hand it the weapon socket.
    BuildBones(root, *enemy);
    // Every kind gets the full set of templates, even those its flags leave aside, so a kind can
    // be changed by its flags alone.
    enemy->helmet = engine::Resources::Load("Props/EnemyHelmet");
    enemy->helmetRagdoll = engine::Resources::Load("Props/EnemyHelmetLoose");
    enemy->m_snowBall = engine::Resources::Load("Snowballs/EnemySnowball");
    enemy->m_snowBoulder = engine::Resources::Load("Snowballs/SantaBoulder");
    enemy->m_snowGun = engine::Resources::Load("Weapons/EnemySnowgun");
    enemy->m_snowGunFireFX = engine::Resources::Load("FX/EnemySnowgunFire");
    enemy->m_ragdoll = engine::Resources::Load("Enemies/Ragdoll");
    enemy->audioAttack = engine::Resources::Load("Sounds/EnemyAttack");
    enemy->audioTaunt = engine::Resources::Load("Sounds/EnemyTaunt");
    enemy->audioHit = engine::Resources::Load("Sounds/EnemyHit");
    enemy->audioDie = engine::Resources::Load("Sounds/EnemyDie");
    return *enemy;
}

// The scatter of each kind's throws (throwStray) is tuned with the balance tool: it decides how
// many of the balls aimed at the player would reach the head.
void Thrower(GameObject& root) { BuildBody(root, 3.5f).throwStray = 0.4f; }

// Has the snowgun as its weapon state from the start, where WeaponSwitcher only gets leave to
// change weapons.
void SnowgunShooter(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.0f);
    enemy.m_weaponState = Enemy::WeaponState::Snowgun;
    enemy.weaponFireInterval = 1.5f;
    enemy.throwStray = 0.35f;
    enemy.score = 700;
}

void WeaponSwitcher(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.5f);
    enemy.canSwitchWeapons = true;
    enemy.throwStray = 0.4f;
    enemy.score = 800;
}

// The agent is still added, with the same speed as the plain thrower's; the flag is what marks
// this kind as stationary.
void StationaryThrower(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.5f);
    enemy.isStationary = true;
    enemy.standTime = 2.5f;
    enemy.crouchTime = 2.0f;
    enemy.throwStray = 0.35f;
    enemy.score = 400;
}

// The helmet templates come from BuildBody, so the flag is all that this kind adds for them.
void Helmeted(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.0f);
    enemy.useHelmet = true;
    enemy.throwStray = 0.45f;
    enemy.score = 700;
}

// Three layers of winter clothes, one peeled off per hit; the third hit kills.
void Peelable(GameObject& root) {
    Enemy& enemy = BuildBody(root, 2.5f);
    enemy.useHealthStates = true;
    // Three hits at the 500 damage of a gun snowball, to match the three layers below. Change the
    // health and the number of layers together.
    enemy.m_health = 1500;
    enemy.throwStray = 0.4f;
    enemy.score = 1000;
    enemy.m_deathEffect = engine::Resources::Load("FX/PeelOff");
    static const auto wool = Cloth("Wool", engine::Color(0.2f, 0.4f, 0.9f, 1.0f));
    // BuildBody must have run first, since the path names bones that it creates.
    engine::Transform& hips = *root.transform().Find("Armature/Hips");
    // The order of this list is the order of healthStates. The layers hang from the root but are
    // skinned to the hips, so they follow the animated bones.
    for (const char* part : {"Scarf", "Bobble Hat", "Coat"}) {
        GameObject* layer = Node(part, root, Vector3(0.0f, 1.4f, 0.0f));
        Skin(*layer, hips, Vector3(0.5f), wool);
        enemy.healthStates.emplace_back(layer);
    }
}

// The fastest kind, at 5.5 against 2.5 to 3.5 for the others. Like the boss, it leaves throwStray
// at the class default.
void GingerbreadSoldier(GameObject& root) {
    Enemy& enemy = BuildBody(root, 5.5f);
    enemy.isGingerbreadSoldier = true;
    enemy.standTime = 1.0f;
    enemy.crouchTime = 1.0f;
    enemy.score = 600;
}

void SantaBoss(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.5f);
    enemy.isSanta = true;
    enemy.finishLevelOnDie = true;
    // Six times the 500 damage of a gun snowball, and twice the health of Peelable.
    enemy.m_health = 3000;
    enemy.score = 5000;
    enemy.standTime = 3.0f;
    enemy.boulderFireInterval = 7.0f;
    enemy.boulderDuration = 1.5f;
    enemy.throwParableHeight = 3.0f;
    enemy.waitBeforeTeleportTime = 3.0f;
    enemy.m_teleportFX = engine::Resources::Load("FX/Teleport");
    enemy.useHealthBar = true;
    // The flag and the template go together; this is the only kind that sets them.
    enemy.healthBar = engine::Resources::Load("UI/EnemyHealthBar");
}

// A limp body part: snow and clothes stop its rolling and sliding within about two seconds of
// landing, so that it lies still (and falls asleep) for most of the ragdoll's life.
engine::Rigidbody& RagdollPart(GameObject& part, float mass) {
    auto& body = *part.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(0.5f);
    body.SetAngularDrag(4.0f);
    return body;
}

// Loose bodies named after the bones whose pose they take when the enemy dies.
void Ragdoll(GameObject& root) {
    // The three parts are siblings under the root, unlike the nested bones, so one body's movement
    // does not drag another along. They all start at the root's origin and overlap until they are
    // given the bones' poses.
    GameObject* hips = GameObject::Create("Hips", &root.transform());
    RagdollPart(*hips, 10.0f);
    auto* pelvis = hips->AddComponent<engine::CapsuleCollider>();
    pelvis->SetRadius(0.15f);
    pelvis->SetHeight(0.4f);
    GameObject* spine = GameObject::Create("Spine", &root.transform());
    RagdollPart(*spine, 8.0f);
    spine->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.35f, 0.3f, 0.2f));
    GameObject* head = GameObject::Create("Head", &root.transform());
    RagdollPart(*head, 3.0f);
    head->AddComponent<engine::SphereCollider>()->SetRadius(0.12f);
    // With about two seconds to come to rest, this leaves some four seconds of lying still.
    root.AddComponent<engine::AutoDestroyEffect>()->SetLifetime(6.0f);
}

void HealthBar(GameObject& root) {
    root.AddComponent<engine::Canvas>();
    GameObject* bar = GameObject::Create("Slider", &root.transform());
    // 0.6 above the top of the enemy's 1.8 high mesh box, when the bar's root stands at the
    // enemy's feet.
    bar->transform().SetLocalPosition(Vector3(0.0f, 2.4f, 0.0f));
    bar->AddComponent<engine::Slider>();
}

// The lifetime is a template argument so that each instance is itself a builder taking only the
// root. It counts tenths of a second: 15 gives 1.5 s.
template <int Tenths>
void ShortEffect(GameObject& root) {
    root.AddComponent<engine::AutoDestroyEffect>()->SetLifetime(static_cast<float>(Tenths) / 10.0f);
}

// The worn helmet is a bare node, with no body or collider of its own; LooseHelmet is the one that
// falls.
void Helmet(GameObject&) {}

void LooseHelmet(GameObject& root) {
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.3f, 0.2f, 0.3f));
    root.AddComponent<engine::AutoDestroyEffect>()->SetLifetime(5.0f);
}

// The snowgun an enemy holds: a barrel without a body, so balls fly out of it unhindered.
void EnemySnowgun(GameObject& root) {
    static const auto metal = Cloth("Snowgun", engine::Color(0.3f, 0.3f, 0.35f, 1.0f));
    auto* barrel = Node("Barrel", root, Vector3(0.0f, 0.0f, 0.15f))->AddComponent<engine::MeshRenderer>();
    // Centred 0.15 in front of the root and 0.4 long, the barrel reaches from -0.05 to 0.35 along
    // z.
    barrel->SetLocalBounds(engine::Bounds::FromCenterSize(Vector3(0.0f), Vector3(0.08f, 0.08f, 0.4f)));
    barrel->SetSharedMaterial(metal);
}

void MuzzleFlash(GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->SetLoop(false);
    burst->SetDuration(0.05f);
    burst->SetStartLifetime(0.2f);
    burst->SetStartSpeed(2.0f);
    // No steady emission: the six particles come from the single burst at time 0 and are gone
    // after their 0.2 s lifetime.
    burst->SetEmissionRate(0.0f);
    burst->SetBursts({{0.0f, 6}});
    root.AddComponent<engine::AutoDestroyEffect>();
}

// A one-shot sound object of one of the synthesised clips, heard from where it is created.
template <const char* Clip>
void Sound(GameObject& root) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClips::Get(Clip));
    source->SetSpatialBlend(1.0f);
    source->SetPlayOnAwake(true);
    root.AddComponent<engine::AutoDestroyEffect>();
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kThrowClip[] = "Throw";
constexpr char kClickClip[] = "Click";
constexpr char kHitClip[] = "Hit";
constexpr char kSplatClip[] = "Splat";

}  // namespace

void EnemyTemplates::Register() {
    engine::Resources::Register("Props/EnemyHelmet", Helmet);
    engine::Resources::Register("Props/EnemyHelmetLoose", LooseHelmet);
    engine::Resources::Register("Weapons/EnemySnowgun", EnemySnowgun);
    // The last argument is the number of instances kept for reuse. It is given to what throws and
    // hits create often; the rest is registered without it.
    engine::Resources::Register("FX/EnemySnowgunFire", MuzzleFlash, kPool);
    engine::Resources::Register("Sounds/EnemyAttack", Sound<kThrowClip>, kPool);
    engine::Resources::Register("Sounds/EnemyTaunt", Sound<kClickClip>, kPool);
    engine::Resources::Register("Sounds/EnemyHit", Sound<kHitClip>, kPool);
    engine::Resources::Register("Sounds/EnemyDie", Sound<kSplatClip>, kPool);
    engine::Resources::Register("FX/CharacterSpawn", ShortEffect<10>);
    engine::Resources::Register("FX/PeelOff", ShortEffect<10>, kPool);
    engine::Resources::Register("FX/Teleport", ShortEffect<10>);
    engine::Resources::Register("FX/Freeze", ShortEffect<10>);
    engine::Resources::Register("FX/IceShatter", ShortEffect<15>);
    engine::Resources::Register("Enemies/Ragdoll", Ragdoll);
    engine::Resources::Register("UI/EnemyHealthBar", HealthBar);
    engine::Resources::Register("Enemies/Thrower", Thrower);
    engine::Resources::Register("Enemies/SnowgunShooter", SnowgunShooter);
    engine::Resources::Register("Enemies/WeaponSwitcher", WeaponSwitcher);
    engine::Resources::Register("Enemies/StationaryThrower", StationaryThrower);
    engine::Resources::Register("Enemies/Helmeted", Helmeted);
    engine::Resources::Register("Enemies/Peelable", Peelable);
    engine::Resources::Register("Enemies/GingerbreadSoldier", GingerbreadSoldier);
    engine::Resources::Register("Enemies/SantaBoss", SantaBoss);
}
