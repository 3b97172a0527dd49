#include "game/SpawnManager.h"

#include <string_view>

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "engine/core/Objects.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/TemplateProbe.h"
#include "services/AnalyticsService.h"
#include "ui/GUIManager.h"

bool SpawnManager::SpawnPoint::IsEnemy() const { return spawnObject && TemplateCarries<Enemy>(*spawnObject); }

SpawnManager::Wave* SpawnManager::currentWave() {
    if (currentWaveIndex < 0 || currentWaveIndex >= static_cast<int>(waves.size())) return nullptr;
    return &waves[currentWaveIndex];
}

void SpawnManager::InitWave() {
    Game& game = *Game::instance;
    currentWaveIndex = game.DynamicData.levelIndex;
    Wave* wave = currentWave();
    game.InitPlayerWaveData();
    if (!wave) return;
    wave->nextSpawnerIndex = 0;
    game.Analytics().LevelStart(currentWaveIndex, std::nullopt, nullptr);
    if (!wave->instructions.empty() && game.guiManager) game.guiManager->HUDMessage(wave->instructions);
    if (game.audioManager) game.audioManager->BossMusic(wave->isBossLevel);
}

void SpawnManager::NextSpawn() {
    Wave* wave = currentWave();
    WaveData* run = Game::instance->CurrentRun();
    if (!wave || !run || wave->nextSpawnerIndex >= static_cast<int>(wave->spawnPoints.size())) return;
    nextSpawnPoint = &wave->spawnPoints[wave->nextSpawnerIndex];
    nextSpawnTime = run->spawnTimer + nextSpawnPoint->deltaTime;
    // With no enemy alive no death would ever resume the clock, so the entry only waits its delay.
    const bool enemiesAlive = spawnParentEnemies && spawnParentEnemies->childCount() > 0;
    if (nextSpawnPoint->spawnAfterDeath && enemiesAlive && nextSpawnPoint->IsEnemy()) run->waitForDeath = true;
}

void SpawnManager::SpawnHat() {
    engine::GameObject& hub = Game::instance->gameObject();
    for (engine::GameObject* object : hub.Hierarchy(true)) {
        if (object->name().find("snowmanhat") != std::string::npos) engine::Destroy(object);
    }
    if (!m_hat) return;
    engine::GameObject* hat = engine::Instantiate(*m_hat);
    hat->transform().SetParent(&hub.transform(), false);
}

void SpawnManager::Update() {
    Game* game = Game::instance.get();
    WaveData* run = game ? game->CurrentRun() : nullptr;
    if (!run || game->gameState != GameState::Game) return;
    run->timer += engine::Time::deltaTime();
}
