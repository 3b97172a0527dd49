/*
 * Assembles the survival scene on top of the common level scene. The course file is read first and
 * its area counts and distances shape the layout; the remaining design values are then copied into
 * the checkpoints that the layout created. Last, the game and its spawner are pointed at the new
 * checkpoints, spawn groups, lighting and effects. A ContentError can stop the build partway,
 * after some objects already exist.
 */
#include "content/SurvivalScene.h"

#include <string>

#include "actors/Enemy.h"
#include "content/ContentError.h"
#include "content/FireworksTemplates.h"
#include "content/LevelScene.h"
#include "content/SurvivalCourse.h"
#include "content/SurvivalLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/LightingManager.h"
#include "game/SpawnManager.h"
#include "game/TemplateProbe.h"

namespace {

// The haze of the level scenes' lighting, handed to the shaders as well.
constexpr float kFogStart = 25.0f;
constexpr float kFogEnd = 140.0f;

// Turns a missing template into an error that names the place and the path, so callers can take a
// reference and need no null test.
const engine::Template& Load(const std::string& path, const std::string& where) {
    const engine::Template* prefab = engine::Resources::Load(path);
    if (!prefab) throw ContentError(where + ": \"" + path + "\" is no registered template");
    return *prefab;
}

// Looks for the head in the template while the scene is built, so a wrong enemy is reported with
// its checkpoint and path before play starts.
const engine::Template& LoadEnemy(const std::string& path, const std::string& where) {
    const engine::Template& prefab = Load(path, where);
    const bool hasHead =
        ReadFromTemplate<Enemy>(prefab, false, [](const Enemy& enemy) { return Enemy::FindHead(enemy.gameObject()) != nullptr; });
    if (!hasHead) throw ContentError(where + ": enemy template \"" + path + "\" has no \"head\" node");
    return prefab;
}

// The lists are appended to, which relies on a freshly created checkpoint with empty lists;
// filling one twice would double its templates. Only pointers to the registered templates are
// kept, in the file's order.
void Fill(Checkpoint& checkpoint, const SurvivalCourse::Stop& stop, const std::string& where) {
    checkpoint.checkPointName = stop.checkPointName;
    for (const std::string& path : stop.enemies) checkpoint.enemies.push_back(&LoadEnemy(path, where));
    for (const std::string& path : stop.pickups) checkpoint.pickups.push_back(&Load(path, where));
    checkpoint.numberOfWaves = stop.numberOfWaves;
    checkpoint.waveAmount = stop.waveAmount;
    checkpoint.numberOfHearts = stop.numberOfHearts;
    checkpoint.nextSpawnTime = stop.nextSpawnTime;
    checkpoint.startWithSnowGun = stop.startWithSnowGun;
}

// Entry 0's run values: the course's lives, and nothing from the town's timers and allowances.
void UseSurvivalSchedule(SpawnManager::Wave& wave, int lives, const engine::Template& enemy) {
    // Assigning a fresh Wave resets every field, the name included, so the name is saved first and
    // put back. Fields not set below keep the defaults of Wave.
    const std::string name = wave.name;
    wave = SpawnManager::Wave{};
    wave.name = name;
    wave.lives = lives;
    wave.pickupSpawnInterval = 0.0f;
    wave.numParcels = 0;
    SpawnManager::SpawnPoint attempt;
    attempt.spawnObject = &enemy;
    wave.spawnPoints = {attempt};
}

}  // namespace

void SurvivalScene::Build() {
    Game& game = LevelScene::Build(true);
    const SurvivalCourse course = SurvivalCourse::Read();
    // Checked before any layout is built, because the loop below runs to the fixed count and
    // indexes both the course and the checkpoint children with it.
    if (static_cast<int>(course.checkpoints.size()) != kCheckpointCount) {
        throw ContentError("the survival course has " + std::to_string(course.checkpoints.size()) + " checkpoints, not " +
                           std::to_string(kCheckpointCount));
    }
    std::vector<SurvivalLayout::Spawns> spawns;
    for (const SurvivalCourse::Stop& stop : course.checkpoints) spawns.push_back({stop.areas, stop.areaDistance});
    const SurvivalLayout::Built layout = SurvivalLayout::Build(spawns);
    for (int n = 0; n < kCheckpointCount; ++n) {
        // GetChild(n) matches course entry n because the layout creates its checkpoints in list
        // order.
        Fill(*layout.checkpoints->GetChild(n)->GetComponent<Checkpoint>(), course.checkpoints[static_cast<std::size_t>(n)],
             "survival checkpoint " + std::to_string(n));
    }
    game.checkpoints = layout.checkpoints;
    SpawnManager& spawner = *game.spawnManager;
    spawner.survivalSpawns = layout.survivalSpawns;
    spawner.m_characterSpawnFX = engine::Resources::Load("FX/CharacterSpawn");
    // Must follow the filling loop, since it takes checkpoint 0's first enemy. That list has an
    // entry because the course parser refuses a checkpoint without enemies.
    UseSurvivalSchedule(spawner.waves.at(0), course.lives,
                        *game.checkpoints->GetChild(0)->GetComponent<Checkpoint>()->enemies.front());
    auto* lighting = engine::GameObject::Create("Lighting Manager")->AddComponent<LightingManager>();
    lighting->fogStart = kFogStart;
    lighting->fogEnd = kFogEnd;
    game.survivalFireworks = engine::Resources::Load(FireworksTemplates::SurvivalPath);
    game.survivalDirectionalLight = engine::GameObject::Find("Directional Light");
}
