#pragma once

// The busiest town level at its peak, for the frame benchmarks: every enemy of its schedule out
// at once, standing, crouching and running between their waypoints.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

class BusiestLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Loads the town into `world` (whose systems the caller may have set up) and brings the
    // level to its peak.
    explicit BusiestLevel(engine::World& world)
        : m_data(std::filesystem::temp_directory_path() / ("snowfight-bench-" + std::to_string(::getpid()))) {
        engine::Log::SetSink([](const engine::LogMessage&) {});
        engine::Application::SetPersistentDataPath(m_data.string());
        Content::Register(world);
        world.LoadSceneNow(1);
        world.Step(kFrame);
        Game& game = *Game::instance;
        SpawnManager& spawner = *game.spawnManager;
        game.DynamicData.levelIndex = Busiest(spawner);
        game.InitLevel();
        // Nobody defends the stand point here: enough lives that the enemies' hits never end
        // the level while it is measured.
        game.DynamicData.waveData[game.DynamicData.levelIndex].lives = 1 << 30;
        SpawnManager::Wave& wave = *spawner.currentWave();
        while (wave.nextSpawnerIndex < static_cast<int>(wave.spawnPoints.size())) {
            spawner.SpawnAtSpawnpoint(wave.spawnPoints[wave.nextSpawnerIndex]);
        }
        for (int warmUp = 0; warmUp < 120; ++warmUp) world.Step(kFrame);
    }
    ~BusiestLevel() { std::filesystem::remove_all(m_data); }

    static int Enemies() { return Game::instance->spawnManager->spawnParentEnemies->childCount(); }

private:
    // The level with the most enemy entries.
    static int Busiest(const SpawnManager& spawner) {
        int busiest = 0;
        for (int level = 0; level < static_cast<int>(spawner.waves.size()); ++level) {
            if (spawner.waves[level].spawnPoints.size() > spawner.waves[busiest].spawnPoints.size()) busiest = level;
        }
        return busiest;
    }

    std::filesystem::path m_data;
};
