// The hub's scene clearing and weapon drops. Pickups, presents, tutorial figures, the spawn
// effect and the gradual clean-up come with the actors and the pickups.
#include <vector>

#include "actors/Snowball.h"
#include "engine/core/Objects.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"

Snowball* Game::GetSnowball(const engine::Transform& throwingTransform) {
    if (!m_snowball) return nullptr;
    return engine::Instantiate<Snowball>(*m_snowball, throwingTransform.position(), throwingTransform.rotation());
}

void Game::TriggerPressed() {
    if (Player()) Player()->Fire();
}

void Game::InputFromPlayer(bool inputFromPlayer) {
    if (Player()) Player()->InputFromPlayer(inputFromPlayer);
}

void Game::DropAllWeapons() {
    if (Player()) Player()->DropAllWeapons();
}

void Game::KillAllPickups() {}

void Game::InstaKillAllEnemies() {
    if (!spawnManager || !spawnManager->spawnParentEnemies) return;
    const std::vector<engine::Transform*> enemies = spawnManager->spawnParentEnemies->children();
    for (engine::Transform* enemy : enemies) engine::Destroy(&enemy->gameObject());
}

void Game::CleanSceneKindly() { InstaKillAllEnemies(); }
