/*
 * Chases one enemy at a time, sending the agent its position again each frame because the enemy
 * may move. The kill comes from the trigger and falls on whichever enemy is touched, target or
 * not.
 */
#include "actors/Doggie.h"

#include "actors/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"

void Doggie::Start() {
    m_agent = GetComponent<engine::NavMeshAgent>();
    rigidBody = GetComponent<engine::Rigidbody>();
}

void Doggie::Update() {
    Game* game = Game::instance.get();
    const WaveData* run = game ? game->CurrentRun() : nullptr;
    // The target Ref reads null once its enemy is gone, which opens the way for a new pick.
    if (!target && run && run->enemiesLeft > 1) {
        for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) {
            // The first enemy found that is not dead is taken; distance plays no part.
            if (enemy->m_state == Enemy::EnemyState::Dead) continue;
            target = &enemy->transform();
            break;
        }
    }
    if (target && m_agent) m_agent->SetDestination(target->position());
}

void Doggie::OnTriggerEnter(engine::Collider& other) {
    if (auto* enemy = other.gameObject().GetComponent<Enemy>()) enemy->Die();
}
