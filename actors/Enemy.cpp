// The enemy's creation, start, per-frame movement and aim.
#include "actors/Enemy.h"

#include "actors/AudioManager.h"
#include "actors/EnemyPlaces.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/time/Time.h"
#include "game/Game.h"

namespace {

constexpr float kArrivalDistance = 1.0f;
constexpr float kSoldierArrivalDistance = 2.0f;

// Matches anywhere in the name: "Forehead" passes, "HEAD" does not.
bool NamesHead(const std::string& name) {
    return name.find("head") != std::string::npos || name.find("Head") != std::string::npos;
}

}  // namespace

// Delayed calls and clip events reach these methods by name, so the strings must match the
// callers' exactly. Exposing them in the constructor has them ready before Awake.
Enemy::Enemy() {
    Expose("UpdateStates", [this] { UpdateStates(); });
    Expose("SwitchWeapon", [this] { SwitchWeapon(); });
    Expose("ThrowEvent", [this] { ThrowEvent(); });
    Expose("Teleport", [this] { Teleport(); });
    Expose("Shatter", [this] { Shatter(); });
}

engine::Transform* Enemy::FindHead(engine::GameObject& root) {
    engine::Transform* head = nullptr;
    // There is no early exit, so a later match replaces an earlier one: with "Head" followed by
    // its child "head_end", the child is returned.
    for (engine::GameObject* node : root.Hierarchy(true)) {
        if (NamesHead(node->name())) head = &node->transform();
    }
    return head;
}

const char* Enemy::StateName(EnemyState state) {
    switch (state) {
        case EnemyState::Crouch: return "Crouch";
        case EnemyState::Stand: return "Stand";
        case EnemyState::Run: return "Run";
        case EnemyState::Dead: return "Dead";
        case EnemyState::Frozen: return "Frozen";
    }
    // Reached only by a value outside the enum. Having no default label lets a compiler warn when
    // a new state is left out above.
    return "?";
}

void Enemy::Awake() {
    if (!m_aimTarget) m_aimTarget = EnemyPlaces::PlayerCamera();
    m_anim = GetComponent<engine::Animator>();
    m_navAgent = GetComponent<engine::NavMeshAgent>();
    m_audioSource = GetComponent<engine::AudioSource>();
    m_headJoint = FindHead(gameObject());
    if (m_headJoint && useHelmet && helmet) {
        engine::GameObject* worn = engine::Instantiate(*helmet, m_headJoint->position(), engine::Quat::Identity);
        // Parenting comes first, so that the local values set below are relative to the head and
        // the helmet takes on its exact pose.
        worn->transform().SetParent(m_headJoint.get(), false);
        worn->transform().SetLocalPosition(engine::Vector3(0.0f));
        worn->transform().SetLocalRotation(engine::Quat::Identity);
        worn->transform().SetLocalScale(engine::Vector3(1.0f));
        helmetInstance = worn;
    }
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) collRadius = capsule->radius();
    if (useDebugCanvas && debugCanvas) DebugCanvasEnable();
    if (useHealthBar && healthBar) HealthBarEnable();
    // Applied once, from the agent's speed at wake-up: an animator at 1 with an agent at 5 ends at
    // 1.5.
    if (m_anim && m_navAgent) m_anim->SetSpeed(m_anim->speed() + m_navAgent->speed / 10.0f);
    if (isGingerbreadSoldier) {
        runTowardsPlayer = true;
        if (m_navAgent) m_navAgent->SetDestination(EnemyPlaces::StandPoint() - engine::Vector3(0.0f, 1.7f, 0.0f));
    }
}

void Enemy::Start() {
    const Game* game = Game::instance.get();
    // Replaces the template's state, and has to come before UpdateStates so that the first
    // decision does not start from the old one.
    m_state = game && game->survivalMode ? EnemyState::Run : EnemyState::Stand;
    // Its first run, however late in the level, then lists the waypoints into room it has.
    if (navPoints) navPointsAvailable.reserve(navPoints->size());
    UpdateStates();
    if (m_weaponState == WeaponState::Snowgun) AttachSnowgun();
    if (m_navAgent) m_navAgent->Warp(transform().position());
    // An enemy without a taunt passes null here, which PlayAtPosition ignores.
    if (game && game->audioManager) game->audioManager->PlayAtPosition(audioTaunt, transform().position());
}

// As with the helmet, the gun is parented before its local values are reset, so it ends in the
// weapon node's pose. Without a template or a node no gun is attached.
void Enemy::AttachSnowgun() {
    if (!m_snowGun || !m_weaponTransform) return;
    engine::GameObject* gun =
        engine::Instantiate(*m_snowGun, m_weaponTransform->position(), m_weaponTransform->rotation());
    gun->transform().SetParent(m_weaponTransform.get(), false);
    gun->transform().SetLocalPosition(engine::Vector3(0.0f));
    gun->transform().SetLocalRotation(engine::Quat::Identity);
    gun->transform().SetLocalScale(engine::Vector3(1.0f));
}

void Enemy::Update() {
    if (useDebugCanvas) DrawDebugInfo();
    if (isTraitor) UpdateTraitorAim();
    // A repeat held back from an earlier frame; it waits while time stands still.
    if (m_repeatPending && engine::Time::deltaTime() > 0.0f) {
        // Cleared before the call, so that a new repeat requested during the decision is kept for
        // a later frame.
        m_repeatPending = false;
        RepeatDecision();
    }
    if (!isStationary) Move();
    // This runs before UpdateFiring, so firing can begin in the same frame the wait ends. A wait
    // of 0 is over on the first update.
    if (!m_hasWaited) {
        m_waitTimer += engine::Time::deltaTime();
        if (m_waitTimer >= m_timeBeforeFirstAction) m_hasWaited = true;
    }
    UpdateFiring();
}

// Arrival is polled here, and each arrival asks UpdateStates for the next decision. That may
// change m_state, so each block tests it afresh: a run that turns into a stand in the first block
// reaches the last line in the same frame.
void Enemy::Move() {
    if (!m_navAgent) return;
    if (m_state == EnemyState::Run && !isGingerbreadSoldier) {
        SetLocomotion(BlendRatio());
        if (m_navAgent->remainingDistance() < kArrivalDistance) {
            // Stored before UpdateStates, which may choose another waypoint.
            nonShootableNavPoint = CurrentWaypointNonShootable();
            UpdateStates();
        }
    }
    if (m_state == EnemyState::Run && isGingerbreadSoldier) {
        SetLocomotion(BlendRatio());
        if (m_navAgent->remainingDistance() <= kSoldierArrivalDistance) {
            // The soldier's "Throw" clip leads through ThrowEvent to its strike, so it is
            // triggered only when the finished run was toward the player.
            if (runTowardsPlayer && m_anim) m_anim->SetTrigger("Throw");
            UpdateStates();
        }
    }
    if (m_state == EnemyState::Stand && m_anim) m_anim->SetFloat("Blend", BlendRatio());
}

// One ratio drives both the legs and the footsteps: at half speed the blend and pitch are 0.5 and
// the volume is 0.125, and at rest the steps are silent.
void Enemy::SetLocomotion(float ratio) {
    if (m_anim) m_anim->SetFloat("Blend", ratio);
    if (m_audioSource) {
        m_audioSource->SetPitch(ratio);
        m_audioSource->SetVolume(ratio * 0.25f);
    }
}

// An agent that may not move (speed 0) stands: its ratio is 0, not a division by zero.
float Enemy::BlendRatio() const {
    if (!m_navAgent || m_navAgent->speed <= 0.0f) return 0.0f;
    return glm::length(m_navAgent->velocity()) / m_navAgent->speed;
}

bool Enemy::CurrentWaypointNonShootable() const {
    // With no waypoint, or a destroyed one, the last stored answer stands.
    return navDestination ? navDestination->nonShootable : nonShootableNavPoint;
}

void Enemy::FacePlayer() {
    const engine::Transform* camera = EnemyPlaces::PlayerCamera();
    // The camera's height is replaced by 0, so an enemy standing at height 0 turns without
    // tilting.
    if (camera) transform().LookAt(engine::Vector3(camera->position().x, 0.0f, camera->position().z));
}

void Enemy::OnAnimatorIK(int) {
    if (!m_aimTarget || !m_anim) return;
    const engine::Vector3 target = m_aimTarget->position();
    m_anim->SetLookAtPosition(target);
    if (m_state == EnemyState::Crouch) {
        // Zero weights switch the look off, leaving the head to the crouch animation.
        m_anim->SetLookAtWeight(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        m_anim->SetLookAtWeight(1.0f, 0.5f, 0.5f, 1.0f);
    }
    const bool snowgun = m_weaponState == WeaponState::Snowgun;
    // Both values start at 0 and are written on every pass, so nothing lingers from the previous
    // state: a snowgun enemy going from Stand to Run drops its hand weight from 0.3 to 0 while
    // AimAmount rises to 1.
    float handWeight = 0.0f;
    float aimAmount = 0.0f;
    if (snowgun && m_state == EnemyState::Stand) {
        m_anim->SetIKPosition(engine::AvatarIKGoal::RightHand, target);
        handWeight = 0.3f;
    } else if (snowgun && m_state == EnemyState::Run) {
        aimAmount = 1.0f;
    }
    m_anim->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, handWeight);
    m_anim->SetFloat("AimAmount", aimAmount);
}
