/*
 * Moves the ball by frame time and turns its first contact with an Enemy into one hit, followed by
 * its own removal.
 */
#include "actors/FakeSnowball.h"

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/Game.h"

namespace {

const engine::Vector3 kKnockDown(0.0f, 0.0f, 5000.0f);

}  // namespace

void FakeSnowball::Update() {
    transform().Translate(engine::Vector3(0.0f, 0.0f, engine::Time::deltaTime() * speed));
}

void FakeSnowball::OnTriggerEnter(engine::Collider& other) {
    if (m_dead) return;
    auto* enemy = other.gameObject().GetComponent<Enemy>();
    // Contact with anything but an enemy leaves the ball flying.
    if (!enemy) return;
    enemy->Hit(kDamage, kKnockDown, transform().position());
    Die();
}

void FakeSnowball::Die() {
    if (m_dead) return;
    // Set before the object goes, so a second contact in the same frame does no damage.
    m_dead = true;
    const Game* game = Game::instance.get();
    if (game && game->audioManager) game->audioManager->Play(game->audioManager->hitGlove);
    if (m_deathEffect) engine::Instantiate(*m_deathEffect, transform().position(), transform().rotation());
    engine::Destroy(&gameObject());
}
