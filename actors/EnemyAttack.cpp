// The enemy's attacks: when it throws or fires, the balls and boulders it releases, the
// soldier's strike, the boss's teleport and a traitor's choice of target.
#include <cmath>

#include "actors/Enemy.h"
#include "actors/AudioManager.h"
#include "actors/EnemyPlaces.h"
#include "actors/PlayerHit.h"
#include "actors/Snowball.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

namespace {

// Strike distance is measured to a point 2 units below the stand point. With a checkpoint at
// height 2 and a soldier at height 0, only the horizontal gap counts: 1.9 lands, 2.1 misses.
constexpr float kStrikeReach = 2.0f;
const engine::Vector3 kStrikeDrop{0.0f, 2.0f, 0.0f};
constexpr float kTeleportFXLifetime = 1.0f;

}  // namespace

void Enemy::UpdateTraitorAim() {
    const engine::Transform* camera = EnemyPlaces::PlayerCamera();
    // A traitor keeps an aim that is already on something other than the player camera. A new
    // victim is sought only while the aim is empty or still the camera.
    if (m_aimTarget && m_aimTarget.get() != camera) return;
    Game* game = Game::instance.get();
    const WaveData* run = game ? game->CurrentRun() : nullptr;
    const SpawnManager* spawner = game ? game->spawnManager.get() : nullptr;
    // With one enemy left there is nobody else to turn on, so the aim stays as it is.
    if (!run || run->enemiesLeft <= 1 || !spawner || !spawner->spawnParentEnemies) return;
    for (Enemy* other : spawner->spawnParentEnemies->gameObject().GetComponentsInChildren<Enemy>()) {
        // The loop does not stop at the first match, so the last eligible enemy in the list
        // becomes the target.
        if (other != this && !other->isTraitor && other->m_weaponTransform) m_aimTarget = other->m_weaponTransform;
    }
}

// isFiringWeapon is the gate: each firing routine sets it first and WaitToFireAgain clears it, so
// one attack runs at a time. Snowballs need a standing enemy, while the snowgun may also start on
// the run.
void Enemy::UpdateFiring() {
    if (isFiringWeapon || nonShootableNavPoint || !m_hasWaited) return;
    if (m_weaponState == WeaponState::Snowball && m_state == EnemyState::Stand) {
        StartCoroutine(ThrowSnowball(isSanta ? boulderFireInterval : weaponFireInterval));
    } else if (m_weaponState == WeaponState::Snowgun &&
               (m_state == EnemyState::Stand || m_state == EnemyState::Run)) {
        StartCoroutine(ShootSnowgun(weaponFireInterval));
    }
}

engine::Routine Enemy::ThrowSnowball(float duration) {
    isFiringWeapon = true;
    // Only the animation starts here; the ball itself leaves in ThrowEvent.
    if (m_anim) m_anim->SetTrigger("Throw");
    co_await WaitToFireAgain(duration);
}

engine::Routine Enemy::ShootSnowgun(float duration) {
    isFiringWeapon = true;
    if (m_snowBall) ReleaseBall(*m_snowBall, throwStray, throwDuration, false);
    if (m_snowGunFireFX && m_weaponTransform) {
        engine::Instantiate(*m_snowGunFireFX, m_weaponTransform->position(), m_weaponTransform->rotation());
    }
    co_await WaitToFireAgain(duration);
}

engine::Routine Enemy::WaitToFireAgain(float duration) {
    float timer = 0.0f;
    // Both conditions must be met to leave the loop. With a duration of 2 s, an enemy that is
    // running when the timer reaches 2 stays blocked until it stands.
    while (timer < duration || m_state != EnemyState::Stand) {
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    isFiringWeapon = false;
}

void Enemy::ThrowEvent() {
    Game* game = Game::instance.get();
    if (game && game->audioManager) game->audioManager->PlayAtPosition(audioAttack, transform().position());
    // Fills in the player only when no aim is set, so a traitor's chosen victim is kept.
    if (!m_aimTarget) m_aimTarget = EnemyPlaces::PlayerCamera();
    if (isSanta) {
        if (m_snowBoulder) ReleaseBall(*m_snowBoulder, 0.0f, boulderDuration, true);
        // The sign of the wait is dropped: -1.5 gives a delay of 1.5 s.
        Invoke("Teleport", std::fabs(waitBeforeTeleportTime));
        return;
    }
    if (isGingerbreadSoldier) {
        const engine::Vector3 target = EnemyPlaces::StandPoint() - kStrikeDrop;
        if (glm::distance(transform().position(), target) <= kStrikeReach) GingerbreadSoldierHitPlayer();
        return;
    }
    if (m_snowBall) ReleaseBall(*m_snowBall, throwStray, throwDuration, true);
}

void Enemy::ReleaseBall(const engine::Template& ball, float stray, float duration, bool underSnowballs) {
    if (!m_weaponTransform) return;
    engine::GameObject* copy = engine::Instantiate(ball, m_weaponTransform->position(), m_weaponTransform->rotation());
    const Game* game = Game::instance.get();
    const SpawnManager* spawner = game ? game->spawnManager.get() : nullptr;
    if (underSnowballs && spawner && spawner->spawnParentSnowballs) {
        copy->transform().SetParent(spawner->spawnParentSnowballs.get(), false);
    }
    // Parenting comes before Parable, so the flight is set up with the ball already in its final
    // place in the hierarchy.
    if (auto* snowball = copy->GetComponent<Snowball>()) {
        snowball->Parable(&gameObject(), m_weaponTransform.get(), m_aimTarget.get(), stray, duration,
                          throwParableHeight);
    }
}

// A strike that lands once the run has ended (the animation event of a soldier that the clearing
// removes at the end of this frame) changes nothing: no life, no streak, no second game over.
void Enemy::GingerbreadSoldierHitPlayer() {
    Game* game = Game::instance.get();
    WaveData* run = game ? game->CurrentRun() : nullptr;
    if (!run || game->gameState != GameState::Game) return;
    HitPlayer(*game, transform().position());
}

// The effect plays at the old and the new place. With no other waypoint the enemy stays put, but
// still resets its attack and decides again.
void Enemy::Teleport() {
    PlayTeleportFX();
    CollectAvailableWaypoints();
    if (!navPointsAvailable.empty()) {
        navDestination = RandomAvailableWaypoint();
        if (m_navAgent) m_navAgent->Warp(navDestination->transform().position());
    }
    PlayTeleportFX();
    StopAllCoroutines();
    // StopAllCoroutines also ends WaitToFireAgain, which would have cleared this flag. Left set,
    // it would keep UpdateFiring from ever attacking again.
    isFiringWeapon = false;
    UpdateStates();
}

void Enemy::PlayTeleportFX() {
    if (!m_teleportFX) return;
    engine::Destroy(engine::Instantiate(*m_teleportFX, transform().position(), engine::Quat::Identity),
                    kTeleportFXLifetime);
}
