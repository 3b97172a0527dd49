#include "content/EnemyTemplates.h"

#include <memory>
#include <utility>
#include <vector>

#include "actors/Enemy.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vector3;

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
    static const auto controller = [] {
        auto data = std::make_shared<engine::AnimatorController>();
        data->states = {State("Run", 0.8f, true), State("Crouch", 1.0f, true),
                        State("Throw", 1.0f, false, {{0.45f, "ThrowEvent"}}, "Run")};
        data->transitions = {{"", "Run", "Run"}, {"", "Crouch", "Crouch"}, {"", "Throw", "Throw"}};
        return data;
    }();
    return controller;
}

GameObject* Node(const char* name, GameObject& parent, const Vector3& at) {
    GameObject* node = GameObject::Create(name, &parent.transform());
    node->transform().SetLocalPosition(at);
    return node;
}

// Armature > Hips > Spine > (Neck > Head, RightArm > RightHand > WeaponSocket).
void BuildBones(GameObject& root, Enemy& enemy) {
    GameObject* hips = Node("Hips", *Node("Armature", root, Vector3(0.0f)), Vector3(0.0f, 0.95f, 0.0f));
    GameObject* spine = Node("Spine", *hips, Vector3(0.0f, 0.3f, 0.0f));
    Node("Head", *Node("Neck", *spine, Vector3(0.0f, 0.4f, 0.0f)), Vector3(0.0f, 0.15f, 0.0f));
    GameObject* hand = Node("RightHand", *Node("RightArm", *spine, Vector3(0.25f, 0.3f, 0.0f)), Vector3(0.1f, -0.3f, 0.2f));
    enemy.m_weaponTransform = &Node("WeaponSocket", *hand, Vector3(0.0f, 0.0f, 0.1f))->transform();
}

Enemy& BuildBody(GameObject& root, float agentSpeed) {
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->speed = agentSpeed;
    agent->radius = 0.4f;
    agent->height = 1.8f;
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    auto* steps = root.AddComponent<engine::AudioSource>();
    steps->SetLoop(true);
    steps->SetPlayOnAwake(false);
    root.AddComponent<engine::Animator>()->SetController(EnemyController());
    auto* enemy = root.AddComponent<Enemy>();
    BuildBones(root, *enemy);
    enemy->helmet = engine::Resources::Load("Props/EnemyHelmet");
    enemy->helmetRagdoll = engine::Resources::Load("Props/EnemyHelmetLoose");
    enemy->m_snowBall = engine::Resources::Load("Snowballs/EnemySnowball");
    enemy->m_snowBoulder = engine::Resources::Load("Snowballs/SantaBoulder");
    enemy->m_snowGun = engine::Resources::Load("Weapons/EnemySnowgun");
    return *enemy;
}

void Thrower(GameObject& root) { BuildBody(root, 3.5f); }

void SnowgunShooter(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.0f);
    enemy.m_weaponState = Enemy::WeaponState::Snowgun;
    enemy.weaponFireInterval = 1.5f;
    enemy.score = 700;
}

void WeaponSwitcher(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.5f);
    enemy.canSwitchWeapons = true;
    enemy.score = 800;
}

void StationaryThrower(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.5f);
    enemy.isStationary = true;
    enemy.standTime = 2.5f;
    enemy.crouchTime = 2.0f;
    enemy.score = 400;
}

void Helmeted(GameObject& root) {
    Enemy& enemy = BuildBody(root, 3.0f);
    enemy.useHelmet = true;
    enemy.score = 700;
}

// Three layers of winter clothes, one peeled off per hit; the third hit kills.
void Peelable(GameObject& root) {
    Enemy& enemy = BuildBody(root, 2.5f);
    enemy.useHealthStates = true;
    enemy.m_health = 1500;
    enemy.score = 1000;
    for (const char* part : {"Scarf", "Bobble Hat", "Coat"}) {
        enemy.healthStates.emplace_back(Node(part, root, Vector3(0.0f, 1.4f, 0.0f)));
    }
}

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
    enemy.m_health = 5000;
    enemy.score = 5000;
    enemy.standTime = 3.0f;
    enemy.boulderFireInterval = 5.0f;
    enemy.boulderDuration = 1.5f;
    enemy.throwParableHeight = 3.0f;
    enemy.waitBeforeTeleportTime = 3.0f;
}

void Helmet(GameObject&) {}

void LooseHelmet(GameObject& root) {
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.3f, 0.2f, 0.3f));
    root.AddComponent<engine::AutoDestroyEffect>()->SetLifetime(5.0f);
}

void CharacterSpawn(GameObject& root) { root.AddComponent<engine::AutoDestroyEffect>()->SetLifetime(1.0f); }

void Snowman(GameObject& root) { Node("Hat", *Node("Body", root, Vector3(0.0f, 0.6f, 0.0f)), Vector3(0.0f, 1.0f, 0.0f)); }

}  // namespace

void EnemyTemplates::Register() {
    engine::Resources::Register("Props/EnemyHelmet", Helmet);
    engine::Resources::Register("Props/EnemyHelmetLoose", LooseHelmet);
    engine::Resources::Register("Props/Snowman", Snowman);
    engine::Resources::Register("FX/CharacterSpawn", CharacterSpawn);
    engine::Resources::Register("Enemies/Thrower", Thrower);
    engine::Resources::Register("Enemies/SnowgunShooter", SnowgunShooter);
    engine::Resources::Register("Enemies/WeaponSwitcher", WeaponSwitcher);
    engine::Resources::Register("Enemies/StationaryThrower", StationaryThrower);
    engine::Resources::Register("Enemies/Helmeted", Helmeted);
    engine::Resources::Register("Enemies/Peelable", Peelable);
    engine::Resources::Register("Enemies/GingerbreadSoldier", GingerbreadSoldier);
    engine::Resources::Register("Enemies/SantaBoss", SantaBoss);
}
