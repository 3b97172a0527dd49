/*
 * Fires a ray instead of a bullet and applies the result at once to the object it meets. Fire
 * casts from muzzle 0, passes the object to RayEffect and then spends the unit. Update casts along
 * the same line each frame to place the laser sight, so a change to the shot's origin or direction
 * must be made in both.
 */
#include "actors/Icegun.h"

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "actors/Pickup.h"
#include "actors/Scores.h"
#include "actors/Snowball.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/Game.h"

namespace {

void CountHit() {
    if (Game* game = Game::instance.get()) game->AddHits(1);
}

}  // namespace

void Icegun::Start() { _animator = GetComponent<engine::Animator>(); }

void Icegun::Fire() {
    // The result is not needed here, as the last shot is fired like the others.
    LastShotCheck();
    PlayMuzzleFX();
    if (_animator) _animator->SetTrigger("SnowgunShoot");
    AudioManager::Played(&AudioManager::icegunFire);
    if (engine::Transform* muzzle = Muzzle(0)) RayEffect(FireRay(muzzle->position(), -muzzle->forward()));
    Spend();
}

void Icegun::RayEffect(engine::GameObject* struck) {
    if (!struck) return;
    if (auto* enemy = struck->GetComponent<Enemy>()) {
        if (enemy->m_state == Enemy::EnemyState::Dead) return;
        if (enemy->m_state == Enemy::EnemyState::Frozen) {
            enemy->Shatter();
        } else {
            enemy->Freeze();
        }
        CountHit();
    } else if (auto* pickup = struck->GetComponent<Pickup>()) {
        // ClaimedPickup ignores a second claim by itself; this test also keeps the hit from being
        // counted again.
        if (pickup->m_isClaimed) return;
        pickup->ClaimedPickup();
        CountHit();
    } else if (auto* present = struck->GetComponent<Scores>()) {
        if (present->claimed()) return;
        present->ClaimedScores();
        CountHit();
    } else if (auto* ball = struck->GetComponent<Snowball>()) {
        ball->Damage();
    }
}

void Icegun::Update() {
    engine::Transform* muzzle = Muzzle(0);
    if (!laserSight || !muzzle) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(muzzle->position(), -muzzle->forward(), hit, SightRange)) {
        // With nothing in reach the sight is hidden, and laserSightTarget keeps the last point
        // found.
        laserSight->SetActive(false);
        return;
    }
    laserSight->SetActive(true);
    laserSightTarget = hit.point;
    const Game* game = Game::instance.get();
    if (game && game->mainCamera) laserSight->transform().LookAt(game->mainCamera->transform().position());
    laserSight->transform().SetPosition(hit.point);
}
