// The enemy's state decision and what entering each state does.
#include "actors/Enemy.h"
#include "actors/EnemyPlaces.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

void Enemy::SwitchWeapon() {
    // Anything other than Snowball becomes Snowball, so Tutorial does too.
    m_weaponState = m_weaponState == WeaponState::Snowball ? WeaponState::Snowgun : WeaponState::Snowball;
}

engine::Routine Enemy::DelayUpdateStates() {
    co_await engine::Seconds(0.01f);
    UpdateStates();
}

// Moves the enemy one step on: Run leads to Stand, Stand to Run or Crouch, Crouch back to Stand. A
// gingerbread soldier in Run stays there and alternates between the player and a waypoint. With
// canSwitchWeapons set, each call also swaps the weapon.
void Enemy::UpdateStates() {
    if (canSwitchWeapons) SwitchWeapon();
    if (isSanta) {
        EnterStand();
        return;
    }
    switch (m_state) {
        case EnemyState::Run:
            nonShootableNavPoint = CurrentWaypointNonShootable();
            if (isGingerbreadSoldier) {
                // Flipped before EnterRun, which reads it to choose the destination.
                runTowardsPlayer = !runTowardsPlayer;
                EnterRun();
            } else {
                EnterStand();
            }
            break;
        case EnemyState::Stand:
            // The upper bound is excluded, so the draw is 0 or 1, an even chance.
            if (engine::Random::Range(0, 2) == 1) {
                EnterRun();
            } else {
                EnterCrouch();
            }
            break;
        case EnemyState::Crouch:
            EnterStand();
            break;
        case EnemyState::Dead:
        case EnemyState::Frozen:
            break;
    }
}

// Stops endless recursion when states are skipped. With standTime and crouchTime both 0,
// EnterStand decides again, EnterCrouch asks a second time in the same frame, and that request is
// only noted in m_repeatPending.
void Enemy::RepeatDecision() {
    const std::uint64_t frame = engine::Time::frameCount();
    if (m_repeatFrame == frame) {
        m_repeatPending = true;
        return;
    }
    m_repeatFrame = frame;
    UpdateStates();
}

void Enemy::Enter(EnemyState state) {
    if (state != m_state) engine::Log::Info({gameObject().name(), ": ", StateName(m_state), " -> ", StateName(state)});
    m_state = state;
}

void Enemy::HoldStill(const engine::Vector3& capsuleCenter, float capsuleRadius) {
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) {
        capsule->SetCenter(capsuleCenter);
        capsule->SetRadius(capsuleRadius);
    }
    if (m_audioSource) m_audioSource->Stop();
    if (m_navAgent) {
        m_navAgent->isStopped = true;
        // The agent must stop steering the rotation, or it could undo the turn made by FacePlayer.
        m_navAgent->updateRotation = false;
    }
    FacePlayer();
}

void Enemy::EnterStand() {
    Enter(EnemyState::Stand);
    if (standTime == 0.0f) {
        RepeatDecision();
        return;
    }
    if (m_anim) m_anim->SetTrigger("Run");
    HoldStill(engine::Vector3(0.0f, 1.0f, 0.0f), collRadius);
    // Santa gets no decision timer. With the snowgun he teleports after standTime; with snowballs
    // ThrowEvent schedules the teleport after the throw.
    if (!isSanta) {
        Invoke("UpdateStates", standTime);
    } else if (m_weaponState == WeaponState::Snowgun) {
        Invoke("Teleport", standTime);
    }
}

void Enemy::EnterCrouch() {
    Enter(EnemyState::Crouch);
    if (crouchTime == 0.0f) {
        RepeatDecision();
        return;
    }
    if (m_anim) m_anim->SetTrigger("Crouch");
    // Crouching makes the capsule lower and wider: a collRadius of 0.4 becomes 0.6, centred at 0.3
    // instead of 1.
    HoldStill(engine::Vector3(0.0f, 0.3f, 0.0f), collRadius * 1.5f);
    Invoke("UpdateStates", crouchTime);
}

void Enemy::EnterRun() {
    Enter(EnemyState::Run);
    CollectAvailableWaypoints();
    const bool toPlayer = isGingerbreadSoldier && runTowardsPlayer;
    // Nowhere else to go: the enemy stands again instead.
    if (isStationary || (!toPlayer && navPointsAvailable.empty())) {
        // The state is already Run, so the repeated decision takes the Run case, which brings an
        // ordinary enemy to Stand.
        RepeatDecision();
        return;
    }
    if (m_anim) m_anim->SetTrigger("Run");
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) {
        capsule->SetCenter(engine::Vector3(0.0f, 1.0f, 0.0f));
        capsule->SetRadius(collRadius);
    }
    if (m_audioSource) m_audioSource->Play();
    if (m_navAgent) {
        m_navAgent->isStopped = false;
        m_navAgent->updateRotation = true;
    }
    if (toPlayer) {
        const engine::Vector3 stand = EnemyPlaces::StandPoint();
        // Keeps the enemy's own height: a stand point at (4, 2, 9) and an enemy at height 0 give
        // (4, 0, 9).
        if (m_navAgent) m_navAgent->SetDestination(engine::Vector3(stand.x, transform().position().y, stand.z));
        return;
    }
    navDestination = RandomAvailableWaypoint();
    if (m_navAgent) m_navAgent->SetDestination(navDestination->transform().position());
}

// Leaves out the current destination, so the next pick is always a different point. A single
// waypoint gives an empty list once it has been chosen.
void Enemy::CollectAvailableWaypoints() {
    navPointsAvailable.clear();
    for (const engine::Ref<NavigationPoint>& point : *navPoints) {
        if (point && point != navDestination) navPointsAvailable.push_back(point);
    }
}

// The list must not be empty, which both callers ensure. Three points give an index from 0 to 2.
NavigationPoint* Enemy::RandomAvailableWaypoint() const {
    const int pick = engine::Random::Range(0, static_cast<int>(navPointsAvailable.size()));
    return navPointsAvailable[static_cast<std::size_t>(pick)].get();
}
