#pragma once

// The busiest town level at its peak, for the frame benchmarks: every enemy of its schedule out
// at once (or a given number of them), standing, crouching and running between their waypoints,
// every prize slot holding a present or a pickup, and the player with the triple gun.
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Gun.h"
#include "actors/NavigationArea.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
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
    // enemy entries released in turn and each enemy moved onto a standing place of its own.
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
    // A standing place of the benchmark's: one of the town's waypoints or a point added beside
    // them, and the area whose enemies run between them.
    struct Place {
        NavigationArea* area;
        NavigationPoint* point;
    };

    // Each enemy released on a standing place of its own: the town's waypoints in scene order,
    // then, for counts beyond them, points added around them (see AddPlaces). An enemy runs
    // between the places of its area, the added ones included, as in a level laid out with as
    // many waypoints as enemies.
    void ReleaseEnemies(SpawnManager& spawner, SpawnManager::Wave& wave, int count) {
        std::vector<int> entries;
        for (int i = 0; i < static_cast<int>(wave.spawnPoints.size()); ++i) {
            if (wave.spawnPoints[i].IsEnemy()) entries.push_back(i);
        }
        const std::vector<Place> places = Places(count);
        for (int k = 0; k < count && !entries.empty(); ++k) {
            wave.nextSpawnerIndex = entries[static_cast<std::size_t>(k) % entries.size()];
            spawner.SpawnAtSpawnpoint(wave.spawnPoints[wave.nextSpawnerIndex]);
            engine::Transform& parent = *spawner.spawnParentEnemies;
            auto* enemy = parent.GetChild(parent.childCount() - 1)->GetComponent<Enemy>();
            if (!enemy || static_cast<std::size_t>(k) >= places.size()) continue;
            const Place& place = places[static_cast<std::size_t>(k)];
            if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) {
                static_cast<void>(agent->Warp(place.point->transform().position()));
            } else {
                enemy->transform().SetPosition(place.point->transform().position());
            }
            if (!enemy->isStationary) {
                enemy->navPoints = m_areaPlaces.at(place.area);
                enemy->navDestination = place.point;
            }
        }
        wave.nextSpawnerIndex = static_cast<int>(wave.spawnPoints.size());
    }

    // `count` places (fewer only if the town has no room left for them), each area's kept in
    // m_areaPlaces.
    std::vector<Place> Places(int count) {
        std::vector<Place> places;
        for (NavigationArea* area : engine::FindObjectsOfType<NavigationArea>()) {
            auto& list = m_areaPlaces[area];
            list = std::make_shared<NavigationArea::PointList>();
            for (const engine::Ref<NavigationPoint>& point : *area->navPoints) {
                if (!point) continue;
                places.push_back({area, point.get()});
                list->push_back(point);
            }
        }
        const std::size_t waypoints = places.size();
        for (int ring = 1; static_cast<int>(places.size()) < count && ring <= kRings; ++ring) {
            AddPlaces(places, waypoints, ring, static_cast<std::size_t>(count));
        }
        return places;
    }

    // Points on a ring of `ring` spacings around each waypoint in turn, each on open ground of
    // the mesh and at least a spacing away from every other place, until there are `count`.
    void AddPlaces(std::vector<Place>& places, std::size_t waypoints, int ring, std::size_t count) {
        const int directions = 6 * ring;
        for (int turn = 0; turn < directions; ++turn) {
            for (std::size_t w = 0; w < waypoints && places.size() < count; ++w) {
                const float angle = 6.2831853f * (static_cast<float>(turn) + 0.5f * static_cast<float>(ring - 1)) /
                                    static_cast<float>(directions);
                const engine::Vector3 at = places[w].point->transform().position() +
                                           engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) *
                                               (kSpacing * static_cast<float>(ring));
                engine::NavMeshHit hit;
                // A point inside a building or a prop is moved to the nearest open ground: skipped.
                if (!engine::NavMesh::SamplePosition(at, kSpacing, hit) || Across(hit.position, at) > 0.1f ||
                    !Apart(places, hit.position)) {
                    continue;
                }
                auto* object = engine::GameObject::Create("bench place " + std::to_string(places.size()));
                object->transform().SetPosition(hit.position);
                NavigationPoint* point = object->AddComponent<NavigationPoint>();
                places.push_back({places[w].area, point});
                m_areaPlaces.at(places[w].area)->push_back(point);
            }
        }
    }

    static float Across(const engine::Vector3& a, const engine::Vector3& b) {
        return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
    }

    static bool Apart(const std::vector<Place>& places, const engine::Vector3& at) {
        for (const Place& place : places) {
            if (Across(place.point->transform().position(), at) < kSpacing) return false;
        }
        return true;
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

    static constexpr float kSpacing = 2.0f;
    static constexpr int kRings = 4;

    std::filesystem::path m_data;
    std::map<NavigationArea*, std::shared_ptr<NavigationArea::PointList>> m_areaPlaces;
    int m_frame = 0;
};
