#pragma once

// The busiest town level at its peak, for the frame benchmarks: every enemy of its schedule out
// at once (or a given number of them), standing, crouching and running between their waypoints,
// every prize slot holding a present or a pickup, and the player with the triple gun.
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Gun.h"
#include "actors/NavigationArea.h"
#include "content/Content.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"

class BusiestLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Loads the town into `world` (whose systems the caller may have set up) and brings the
    // level to its peak: with `enemies`, that many out instead of the schedule's, the schedule's
    // enemy entries released in turn and each enemy moved onto a waypoint of its own.
    explicit BusiestLevel(engine::World& world, std::optional<int> enemies = std::nullopt)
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
        if (enemies) {
            ReleaseEnemies(spawner, wave, *enemies);
        } else {
            while (wave.nextSpawnerIndex < static_cast<int>(wave.spawnPoints.size())) {
                spawner.SpawnAtSpawnpoint(wave.spawnPoints[wave.nextSpawnerIndex]);
            }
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
    // Waypoints are handed out in scene order; a count beyond them starts over at the first.
    static void ReleaseEnemies(SpawnManager& spawner, SpawnManager::Wave& wave, int count) {
        std::vector<int> entries;
        for (int i = 0; i < static_cast<int>(wave.spawnPoints.size()); ++i) {
            if (wave.spawnPoints[i].IsEnemy()) entries.push_back(i);
        }
        std::vector<std::pair<NavigationArea*, NavigationPoint*>> waypoints;
        for (NavigationArea* area : engine::FindObjectsOfType<NavigationArea>()) {
            for (const engine::Ref<NavigationPoint>& point : *area->navPoints) {
                if (point) waypoints.emplace_back(area, point.get());
            }
        }
        for (int k = 0; k < count && !entries.empty(); ++k) {
            wave.nextSpawnerIndex = entries[static_cast<std::size_t>(k) % entries.size()];
            spawner.SpawnAtSpawnpoint(wave.spawnPoints[wave.nextSpawnerIndex]);
            engine::Transform& parent = *spawner.spawnParentEnemies;
            auto* enemy = parent.GetChild(parent.childCount() - 1)->GetComponent<Enemy>();
            if (!enemy || waypoints.empty()) continue;
            const auto& [area, point] = waypoints[static_cast<std::size_t>(k) % waypoints.size()];
            if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) {
                static_cast<void>(agent->Warp(point->transform().position()));
            } else {
                enemy->transform().SetPosition(point->transform().position());
            }
            if (!enemy->isStationary) {
                enemy->navPoints = area->navPoints;
                enemy->navDestination = point;
            }
        }
        wave.nextSpawnerIndex = static_cast<int>(wave.spawnPoints.size());
    }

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
