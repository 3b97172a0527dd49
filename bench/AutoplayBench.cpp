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

namespace fs = std::filesystem;

namespace {

// A player's data folder as the first start of the town left it: what a load caches there (the
// town's navigation mesh) is kept, as any later start finds it, and no level was played yet.
class WarmDataFolder {
public:
    WarmDataFolder() {
        engine::Application::SetPersistentDataPath(m_warm.string());
        fs::remove_all(m_warm);
        engine::PlayerPrefs::Reload();
        {
            engine::World world(1u);
            Content::Register(world);
            world.LoadSceneNow(1);
        }
        engine::Application::ClearQuitRequest();
        engine::Application::SetPersistentDataPath(m_data.string());
    }
    ~WarmDataFolder() { fs::remove_all(m_root); }

    // The folder the runs use, put back as the first start left it.
    void Reset() const {
        fs::remove_all(m_data);
        fs::copy(m_warm, m_data, fs::copy_options::recursive);
        engine::PlayerPrefs::Reload();
    }

private:
    const fs::path m_root = fs::temp_directory_path() / ("snowfight-autoplay-bench-" + std::to_string(::getpid()));
    const fs::path m_warm = m_root / "warm";
    const fs::path m_data = m_root / "data";
};

// Only the level's frames are timed: the town's load, the frames before the level (the reward
// wheel's spin), the result and the save at its end and the world's teardown are not play.
void AutoplayedLevelZero(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogMessage&) {});
    // Made once for the program: each repetition of the benchmark calls it again.
    static const WarmDataFolder data;
    double gameSeconds = 0.0;
    double levelSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        data.Reset();
        auto world = std::make_unique<engine::World>(1u);
        Content::Register(*world);
        world->LoadSceneNow(1);
        AutoplayRun run(*world, {0, 600.0f}, [](const std::string&) {});
        if (!run.Begin()) {
            state.SkipWithError("level 0 did not start");
            break;
        }
        state.ResumeTiming();
        run.PlayLevel();
        state.PauseTiming();
        const AutoplayResult result = run.Finish();
        if (result.end != AutoplayResult::End::Finished) {
            state.SkipWithError("level 0 was not finished");
            break;
        }
        gameSeconds += run.playedSeconds();
        levelSeconds += result.time;
        world.reset();
        engine::Application::ClearQuitRequest();
        state.ResumeTiming();
    }
    // Game seconds of the frames stepped; the level's own clock stands still under a pop-up.
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["level_s"] = benchmark::Counter(levelSeconds, benchmark::Counter::kAvgIterations);
    state.counters["played_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(AutoplayedLevelZero)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
