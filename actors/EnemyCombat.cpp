// The enemy's damage and death as far as the spawner needs them; the throws, shots, strikes,
// helmets, peeling, freezing, ragdolls and scoring come with the enemy's attacks (the throws and
// shots are in EnemyAttack.cpp).
#include "actors/Enemy.h"
#include "engine/core/Objects.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

void Enemy::Hit(int damage, const engine::Vector3&, const engine::Vector3&) {
    m_health -= damage;
    if (m_health <= 0) Die();
}

void Enemy::Die() {
    if (m_state == EnemyState::Dead) return;
    Dead();
}

void Enemy::Shatter() {
    if (m_state != EnemyState::Dead) Dead();
}

void Enemy::Dead() {
    Enter(EnemyState::Dead);
    Game* game = Game::instance.get();
    SpawnManager* spawner = game ? game->spawnManager.get() : nullptr;
    if (spawner) transform().SetParent(&spawner->transform(), false);
    if (game && game->gameState != GameState::GameOver) {
        if (game->survivalMode) {
            game->survivalEnemiesKilled += 1;
        } else if (WaveData* run = game->CurrentRun()) {
            run->enemiesLeft -= 1;
        }
        if (spawner) spawner->DisableWaitForDeath();
    }
    StopAllCoroutines();
    engine::Destroy(&gameObject());
}

void Enemy::Teleport() {
    CollectAvailableWaypoints();
    if (!navPointsAvailable.empty()) {
        navDestination = RandomAvailableWaypoint();
        if (m_navAgent) m_navAgent->Warp(navDestination->transform().position());
    }
    StopAllCoroutines();
    isFiringWeapon = false;
    UpdateStates();
}
