// The enemy's side of throwing: when it throws or fires, and the balls and boulders it releases.
// The gingerbread soldier's strike comes with the rest of the attacks.
#include <cmath>

#include "actors/Enemy.h"
#include "actors/AudioManager.h"
#include "actors/Snowball.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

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
    while (timer < duration || m_state != EnemyState::Stand) {
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    isFiringWeapon = false;
}

void Enemy::ThrowEvent() {
    Game* game = Game::instance.get();
    if (game && game->audioManager) game->audioManager->PlayAtPosition(audioAttack, transform().position());
    if (!m_aimTarget && game && game->mainCamera) m_aimTarget = &game->mainCamera->transform();
    if (isSanta) {
        if (m_snowBoulder) ReleaseBall(*m_snowBoulder, 0.0f, boulderDuration, true);
        Invoke("Teleport", std::fabs(waitBeforeTeleportTime));
        return;
    }
    if (isGingerbreadSoldier) return;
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
    if (auto* snowball = copy->GetComponent<Snowball>()) {
        snowball->Parable(&gameObject(), m_weaponTransform.get(), m_aimTarget.get(), stray, duration,
                          throwParableHeight);
    }
}
