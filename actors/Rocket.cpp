#include "actors/Rocket.h"

#include <vector>

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "actors/Snowball.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

void Rocket::Awake() { Expose("Explode", [this] { Explode(); }); }

void Rocket::Start() { Invoke("Explode", kFuseSeconds); }

void Rocket::EnableCollision() {
    if (boxCollider) boxCollider->SetEnabled(true);
}

void Rocket::OnTriggerEnter(engine::Collider& other) {
    if (m_exploded) return;
    if (auto* ball = other.gameObject().GetComponent<Snowball>()) ball->Die();
    Explode();
}

void Rocket::Explode() {
    // Two contacts in one step, or the fuse after a contact, must not blast twice.
    if (m_exploded) return;
    m_exploded = true;
    if (explosionFX) engine::Instantiate(*explosionFX, transform().position(), engine::Quat::Identity);
    Blast();
    engine::Destroy(&gameObject());
}

void Rocket::Blast() {
    Game* game = Game::instance.get();
    if (!game || !game->spawnManager || !game->spawnManager->spawnParentEnemies) return;
    const engine::Vector3 at = transform().position();
    const auto* body = GetComponent<engine::Rigidbody>();
    const engine::Vector3 push = (body ? body->velocity() : engine::Vector3(0.0f)) * kPushShare;
    // A kill moves the enemy out of the parent, so the blast walks a copy of the list, and it
    // takes the enemies themselves rather than their colliders so that each is hit once.
    const std::vector<engine::Transform*> children = game->spawnManager->spawnParentEnemies->children();
    std::vector<engine::Ref<Enemy>> enemies;
    for (engine::Transform* child : children) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (auto* enemy = child->gameObject().GetComponent<Enemy>()) enemies.emplace_back(enemy);
    }
    for (const engine::Ref<Enemy>& enemy : enemies) {
        if (!enemy || glm::length(enemy->transform().position() - at) >= explosionRadius) continue;
        game->AddHits(1);
        enemy->Hit(kBlastDamage, push, at);
        if (game->audioManager) game->audioManager->Play(game->audioManager->hitEnemy);
    }
}
