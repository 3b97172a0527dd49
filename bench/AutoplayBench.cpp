// Level 0 of the town autoplayed headless from its start to its end, as the program runs it by
// default; reported as game seconds simulated per real second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "apps/snowfight/AutoplayRun.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

void AutoplayedLevelZero(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogMessage&) {});
    const auto data = std::filesystem::temp_directory_path() / ("snowfight-autoplay-bench-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(data.string());
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        engine::PlayerPrefs::Reload();
        state.ResumeTiming();
        engine::World world(1u);
        Content::Register(world);
        world.LoadSceneNow(1);
        AutoplayRun run(world, {0, 600.0f}, [](const std::string&) {});
        gameSeconds += run.Play().time;
        engine::Application::ClearQuitRequest();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}
BENCHMARK(AutoplayedLevelZero)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
