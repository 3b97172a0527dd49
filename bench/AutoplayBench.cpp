// Level 0 of the town autoplayed headless from its start to its end, as the program runs it by
// default; reported as game seconds simulated per real second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "apps/snowfight/AutoplayRun.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// The town's loading and the world's teardown stay outside the timing: only the play counts.
void AutoplayedLevelZero(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogMessage&) {});
    const auto data = std::filesystem::temp_directory_path() / ("snowfight-autoplay-bench-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(data.string());
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        engine::PlayerPrefs::Reload();
        auto world = std::make_unique<engine::World>(1u);
        Content::Register(*world);
        world->LoadSceneNow(1);
        AutoplayRun run(*world, {0, 600.0f}, [](const std::string&) {});
        state.ResumeTiming();
        gameSeconds += run.Play().time;
        state.PauseTiming();
        world.reset();
        engine::Application::ClearQuitRequest();
        state.ResumeTiming();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}
BENCHMARK(AutoplayedLevelZero)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
