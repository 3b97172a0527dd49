#pragma once

// The busiest town level at its peak, for the frame benchmarks: every enemy of its schedule out
// at once, standing, crouching and running between their waypoints, every prize slot holding a
// present or a pickup, and the player with the triple gun.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "actors/Enemy.h"
#include "actors/Gun.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"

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
        // The gun's balls hit them, but every enemy stays out for the whole measurement.
        for (Enemy* enemy : spawner.spawnParentEnemies->gameObject().GetComponentsInChildren<Enemy>()) {
            enemy->m_health = 1 << 30;
        }
        game.NewDoubleSnowgun();
        for (int warmUp = 0; warmUp < 120; ++warmUp) Step(world);
    }

    // One frame of play: the slots refilled as their prizes time out, and the gun firing three
    // times a second, topped up before it runs dry.
    void Step(engine::World& world) {
        Game& game = *Game::instance;
        Refill(*game.spawnManager);
        if (++m_frame % 20 == 0) {
            Gun* gun = game.Player() ? game.Player()->ActiveGun() : nullptr;
            if (gun && gun->Ammo() < 5) game.AddAmmo(30);
            game.TriggerPressed();
        }
        world.Step(kFrame);
    }
    ~BusiestLevel() { std::filesystem::remove_all(m_data); }

    static int Enemies() { return Game::instance->spawnManager->spawnParentEnemies->childCount(); }

private:
    static void Refill(SpawnManager& spawner) {
        WaveData& run = *Game::instance->CurrentRun();
        run.heartsLeft = run.blizzardsLeft = run.icegunsLeft = 1;
        for (int slot = 0; slot < spawner.m_scoresSpawnPositions->childCount(); ++slot) spawner.SpawnScore();
        while (spawner.GetRandomFreePickupSlot() >= 0) spawner.SpawnPickup();
    }

    // The level with the most enemy entries.
    static int Busiest(const SpawnManager& spawner) {
        int busiest = 0;
        for (int level = 0; level < static_cast<int>(spawner.waves.size()); ++level) {
            if (spawner.waves[level].spawnPoints.size() > spawner.waves[busiest].spawnPoints.size()) busiest = level;
        }
        return busiest;
    }

    std::filesystem::path m_data;
    int m_frame = 0;
};
