#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/WaveData.h"

class Enemy;

// The level scene's spawner, reached as Game::spawnManager: the level list, the schedule being
// played and the parents of live enemies (spawnParentEnemies, at the scene origin) and thrown
// balls. While the hub is in state Game it releases the armed entry of the schedule on the spawn
// clock, in game time, at most one entry a frame. Score presents, pickups and the survival
// branches are stubs still: their timers run, their releases do nothing. Main thread only.
class SpawnManager : public engine::Component {
public:
    // One entry of a level's schedule.
    struct SpawnPoint {
        bool spawnAfterDeath = false;
        float deltaTime = 0.0f;
        engine::Ref<engine::Transform> pos;
        const engine::Template* spawnObject = nullptr;
        // Localisation keys of the tutorial pop-up shown at the release: text 0, or with
        // isTutorial text 3.
        std::vector<std::string> popupText;
        bool isTutorial = false;
        std::string tutorialImage;  // name of the pop-up's picture; empty hides it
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
    const engine::Template* m_scoresSmallPrefab = nullptr;
    const engine::Template* m_scoresMediumPrefab = nullptr;
    const engine::Template* m_scoresBigPrefab = nullptr;
    engine::Ref<engine::Transform> m_scoresSpawnPositions;
    std::vector<const engine::Template*> m_pickupPrefabList;
    engine::Ref<engine::Transform> m_pickupSpawnPositions;
    engine::Ref<engine::Transform> m_controlledPickupSpawnPos;
    std::vector<const engine::Template*> m_superPickupPrefabList;
    engine::Ref<engine::Transform> m_superPickupSpawnPosition;
    engine::Ref<engine::Transform> m_superPickupSpawnPosition2;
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

    // Starts the schedule of the level DynamicData.levelIndex: resets the run record and the
    // cursor, reports the start, shows the instructions and chooses the music.
    void InitWave();
    // Arms the entry at the cursor to come out its deltaTime after the previous release. An
    // enemy entry with spawnAfterDeath stops the spawn clock until no enemy is alive; armed
    // while none is alive, it only waits its delay.
    void NextSpawn();
    // Releases one entry: an enemy at the first waypoint of the area on `pos`, sharing the
    // area's waypoints (an area without waypoints gives it one generated point, made once per
    // area, and makes it stationary); anything else under `pos`.
    void SpawnAtSpawnpoint(const SpawnPoint& spawnPoint);
    // Called by a dying enemy once it has left spawnParentEnemies: resumes the spawn clock when
    // no enemy is left and entries remain.
    void DisableWaitForDeath();
    // Replaces the snowman hat on the hub's object.
    void SpawnHat();
    void SpawnFireworks();
    // Writes the score ceiling of every level to the log.
    void GetAllMaxScores();
    bool TooManyEnemies() const { return false; }
    // Whether the scene holds at least `maxPickups` pickups.
    bool TooManyPickups(int maxPickups) const;
    bool IsAllowedToSpawn() const { return survivalEnemiesLeftInWave > 0; }
    // Survival start; the survival spawning comes with survival.
    void InitSurvival() {}
    // A score present, a pickup; they come with the presents and pickups.
    void SpawnScore() {}
    void SpawnPickup() {}

    // In state Game: the run's play time and the spawn, present and pickup clocks advance in
    // game time.
    void Update() override;

private:
    void StepSchedule(Wave& wave, WaveData& run, float deltaTime);
    void StepPresents(WaveData& run, float deltaTime);
    void StepPickups(const Wave& wave, WaveData& run, float deltaTime);
    void ShowPopup(const SpawnPoint& spawnPoint);
    Enemy* SpawnEnemy(const SpawnPoint& spawnPoint, WaveData& run);
    void SpawnObjectAt(const SpawnPoint& spawnPoint);
};
