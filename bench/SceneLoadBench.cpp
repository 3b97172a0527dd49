// Scene loads as the program pays for them, headless: the town level loaded into a running world
// (cold: a fresh data folder; warm: the folder as the previous load left it), and start-up to the
// menu (the world made, the content registered, the menu scene loaded and its first frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("snowfight-load-bench-" + std::to_string(::getpid()));
}

void UseFreshDataFolder() {
    std::filesystem::remove_all(DataFolder());
    engine::Application::SetPersistentDataPath(DataFolder().string());
    engine::PlayerPrefs::Reload();
}

std::unique_ptr<engine::World> StartAtMenu() {
    auto world = std::make_unique<engine::World>(1u);
    Content::Register(*world);
    world->LoadSceneNow(0);
    world->Step(kFrame);
    return world;
}

void Close(std::unique_ptr<engine::World> world) {
    world.reset();
    engine::Application::ClearQuitRequest();
}

// state.range(0) 0: cold, every load in a fresh data folder; 1: warm, the folder as an untimed
// load left it (the benchmark's every run starts afresh, and its first load would be cold).
void TownLoad(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogMessage&) {});
    const bool warm = state.range(0) == 1;
    UseFreshDataFolder();
    if (warm) {
        auto world = StartAtMenu();
        world->LoadSceneNow(1);
        Close(std::move(world));
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) UseFreshDataFolder();
        auto world = StartAtMenu();
        state.ResumeTiming();
        world->LoadSceneNow(1);
        state.PauseTiming();
        Close(std::move(world));
        state.ResumeTiming();
    }
    std::filesystem::remove_all(DataFolder());
}
BENCHMARK(TownLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

void StartupToMenu(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogMessage&) {});
    UseFreshDataFolder();
    for (auto _ : state) {
        auto world = StartAtMenu();
        state.PauseTiming();
        Close(std::move(world));
        state.ResumeTiming();
    }
    std::filesystem::remove_all(DataFolder());
}
BENCHMARK(StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
