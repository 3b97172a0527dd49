#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/WaveData.h"

class Checkpoint;
class Enemy;

// The level scene's spawner, reached as Game::spawnManager: the level list, the schedule being
// played and the parents of live enemies (spawnParentEnemies, at the scene origin) and thrown
// balls. While the hub is in state Game it releases the armed entry of the schedule on the spawn
// clock, in game time, at most one entry a frame, and scatters score presents and pickups over
// free slots (a slot is a child of a slot parent; it is free while it has no child). In survival
// the schedule's one entry is an attempt every checkpoint period instead: an enemy of the current
// checkpoint at a free, rested spawn area of its group under survivalSpawns while the wave budget
// lasts, or one time in four a checkpoint pickup. Main thread only.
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

        // Whether the entry releases an enemy (its template carries an Enemy). The answer is
        // kept for the template it was asked of: finding it builds a copy of the template, and
        // the heads-up board asks of every entry on each hit.
        bool IsEnemy() const;

        // IsEnemy's answer and the template it was found for; set by IsEnemy, or by the level
        // reader, which finds it once for all the entries of a template.
        mutable const engine::Template* probedTemplate = nullptr;
        mutable bool probedIsEnemy = false;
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
    // cursor, reports the start, shows the instructions and chooses the music. The pools of the
    // prizes and shots are filled first (see FillPools).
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
    // Survival start: schedule entry 0, the run record reset, spawning allowed, the current
    // checkpoint's heart budget kept and its wave budget loaded.
    void InitSurvival();
    // Places checkpoint pickup `index` on `spawnTransform` (a spawn area's first waypoint) when
    // `numLeft` is positive; hearts also need the checkpoint's heart budget. True when placed.
    bool SpawnPickupObjectSurvival(int numLeft, int index, engine::Transform* spawnTransform);
    // Pickup template `index` of m_pickupPrefabList in front of the player's eyes.
    void SpawnPickupForPlayerSurvival(int index);
    // Pickup kinds: the index into m_pickupPrefabList, each gated by its run-record allowance.
    // Templates past the last kind are never placed by SpawnPickup.
    static constexpr int PickupKinds = 12;
    static constexpr float RewardScale = 0.6f;

    // Fills the pools of the presents and the pickups to as many as their slots hold at once,
    // and those of the shots, their effects and sounds to their size (nothing else bounds how
    // many a level's busiest moment has out), so that play builds into kept instances.
    void FillPools() const;
    // Places at most one present in a free present slot, sized by a roll of 0 to 99 (none on 0).
    void SpawnScore();
    // The present template of a size roll: 1-59 big, 60-89 medium, 90-99 small, else none.
    const engine::Template* PresentFor(int roll) const;
    // Places at most one pickup in a free pickup slot, of a kind drawn among those allowed. No
    // shield ever comes, and placing a kind does not use up its allowance.
    void SpawnPickup();
    // Into `kinds` (cleared first): the kinds whose allowance is positive and whose template
    // exists, in kind order.
    void AllowedPickupKinds(const WaveData& run, std::vector<int>& kinds) const;
    // A uniformly drawn free pickup slot, or -1 when none is free.
    int GetRandomFreePickupSlot() const;
    // Places template `index` in the slot when `numLeft` is positive; true when placed.
    bool SpawnPickupObject(int numLeft, int index, engine::Transform* spawnTransform);
    // The snowgun pickup at the controlled slot, unless one is still there.
    void SpawnPickupSnowgun();
    // A uniformly drawn index into m_superPickupPrefabList (0 when it is empty).
    int GetRandomRewardIndex() const;
    // The reward pickup at the reward spot (and at the second one with double power-ups on), at
    // RewardScale, with applause. An index outside the list is refused with a warning.
    void SpawnSuperPickup(int index);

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
    // One survival attempt: a pickup one time in four, else an enemy.
    void SpawnSurvival(const SpawnPoint& spawnPoint);
    void SpawnSurvivalEnemy(const SpawnPoint& spawnPoint, Checkpoint& checkpoint);
    // A uniformly drawn spawn area of the current checkpoint; null when its group has none.
    engine::Transform* RandomSurvivalArea() const;
    Checkpoint* CurrentCheckpoint() const;
    int m_survivalReleases = 0;
};
