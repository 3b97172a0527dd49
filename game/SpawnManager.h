#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"

// The level scene's spawner, reached as Game::spawnManager: the level list, the schedule being
// played and the parents of live enemies and thrown balls. The per-frame release of entries,
// presents, pickups and the survival spawning come with the spawner; for now a level starts
// (InitWave), arms its first entry (NextSpawn) and counts its play time. Main thread only.
class SpawnManager : public engine::Component {
public:
    // One entry of a level's schedule.
    struct SpawnPoint {
        bool spawnAfterDeath = false;
        float deltaTime = 0.0f;
        engine::Ref<engine::Transform> pos;
        const engine::Template* spawnObject = nullptr;
        std::vector<std::string> popupText;
        bool isTutorial = false;
        float offsetTime = 0.0f;

        // Whether the entry releases an enemy (its template carries an Enemy).
        bool IsEnemy() const;
    };

    // One level: its goals, lives, allowances and schedule.
    struct Wave {
        std::string name;
        std::string instructions;
        bool isBossLevel = false;
        int goal2Stars = 10000;
        int goal3Stars = 20000;
        int nextSpawnerIndex = 0;
        int lives = 10;
        float pickupSpawnInterval = 2.0f;
        float pickupSpawnOffset = 2.0f;
        int numParcels = 5;
        int numSnowgun = 0;
        int numDoubleSnowgun = 0;
        int numRocketgun = 0;
        int numShield = 0;
        int numHeart = 0;
        int numBlizzard = 0;
        int numSuperHeart = 0;
        int numIcegun = 0;
        int numDoggie = 0;
        int numSlomo = 0;
        int numTraitor = 0;
        int numLightning = 0;
        std::vector<SpawnPoint> spawnPoints;
    };

    int currentWaveIndex = 0;
    float nextSpawnTime = 0.0f;
    const SpawnPoint* nextSpawnPoint = nullptr;
    const engine::Template* m_characterSpawnFX = nullptr;
    engine::Ref<engine::Transform> spawnParentEnemies;
    engine::Ref<engine::Transform> spawnParentSnowballs;
    const engine::Template* m_fireworks = nullptr;
    const engine::Template* m_hat = nullptr;
    float m_minWaitTimeForFirstAction = 0.5f;
    float m_maxWaitTimeForFirstAction = 2.5f;
    engine::Ref<engine::Transform> survivalSpawns;
    bool survivalCanSpawn = false;
    int survivalEnemiesLeftInWave = 0;
    std::vector<Wave> waves;

    // The schedule being played: entry currentWaveIndex of waves; null only when the index is
    // outside the list (an empty list).
    Wave* currentWave();

    void InitWave();
    void NextSpawn();
    // Replaces the snowman hat on the hub's object.
    void SpawnHat();

    // In state Game: the run's play time advances (game time).
    void Update() override;
};

// A level file holds a Wave's designed values; the schedule's entries are read by the spawner's
// content, not here.
ENGINE_JSON_RECORD(SpawnManager::Wave, name, instructions, isBossLevel, goal2Stars, goal3Stars, lives,
                   pickupSpawnInterval, pickupSpawnOffset, numParcels, numSnowgun, numDoubleSnowgun, numRocketgun,
                   numShield, numHeart, numBlizzard, numSuperHeart, numIcegun, numDoggie, numSlomo, numTraitor,
                   numLightning)
