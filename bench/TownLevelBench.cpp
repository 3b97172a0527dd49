// One frame of the busiest town level at its peak: every enemy of its schedule out at once,
// standing, crouching and running between their waypoints.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The level with the most enemy entries.
int BusiestLevel(const SpawnManager& spawner) {
    int busiest = 0;
    for (int level = 0; level < static_cast<int>(spawner.waves.size()); ++level) {
        if (spawner.waves[level].spawnPoints.size() > spawner.waves[busiest].spawnPoints.size()) busiest = level;
    }
    return busiest;
}

// state.range(0) 1: the rig's camera clears the headless frame target each frame, as in the
// program; 0: it does not, leaving the game's own work (actors, agents, physics, animation).
void BusiestLevelPeakFrame(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogMessage&) {});
    const auto data = std::filesystem::temp_directory_path() / ("snowfight-bench-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(data.string());
    engine::World world;
    Content::Register(world);
    world.LoadSceneNow(1);
    world.Step(kFrame);
    Game& game = *Game::instance;
    SpawnManager& spawner = *game.spawnManager;
    game.DynamicData.levelIndex = BusiestLevel(spawner);
    game.InitLevel();
    // Nobody defends the stand point here: enough lives that the enemies' hits never end the
    // level while it is measured.
    game.DynamicData.waveData[game.DynamicData.levelIndex].lives = 1 << 30;
    if (state.range(0) == 0) game.mainCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    SpawnManager::Wave& wave = *spawner.currentWave();
    while (wave.nextSpawnerIndex < static_cast<int>(wave.spawnPoints.size())) {
        spawner.SpawnAtSpawnpoint(wave.spawnPoints[wave.nextSpawnerIndex]);
    }
    for (int warmUp = 0; warmUp < 120; ++warmUp) world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.counters["enemies"] = static_cast<double>(spawner.spawnParentEnemies->childCount());
    std::filesystem::remove_all(data);
}
BENCHMARK(BusiestLevelPeakFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
