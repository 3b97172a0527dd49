// One frame of the busiest town level at its peak, headless, with its prizes and a gun in play:
// with the schedule's enemies, and with 5 to 60 enemies out, so that the cost per enemy shows.
// "allocs" counts the C++ heap allocations of one frame of steady play.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BusiestLevel.h"
#include "engine/render/Camera.h"

namespace {

// Play before the measurement, on top of the level's own warm-up: the pools of the prizes and
// their sparkles fill as the kinds come and go at random (each prize lives 5 s), and the kept
// lists grow to their largest, over the first half minute or so of play.
constexpr int kSteadyFrames = 2400;

void Settle(engine::World& world, BusiestLevel& level) {
    for (int frame = 0; frame < kSteadyFrames; ++frame) level.Step(world);
}

// state.range(0) 1: the rig's camera clears the headless frame target each frame, as in the
// program; 0: it does not, leaving the game's own work (actors, agents, physics, animation).
void BusiestLevelPeakFrame(benchmark::State& state) {
    engine::World world;
    BusiestLevel level(world);
    if (state.range(0) == 0) Game::instance->mainCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    Settle(world, level);
    const bench::AllocationProbe allocations;
    for (auto _ : state) level.Step(world);
    allocations.Report(state);
    state.counters["enemies"] = static_cast<double>(BusiestLevel::Enemies());
}
BENCHMARK(BusiestLevelPeakFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// state.range(0) enemies out, each released on a standing place of its own (the town's waypoints,
// then places the benchmark adds beside them), the camera clearing as in the program; the cost of
// one more enemy is the slope between two counts.
void BusiestLevelWithEnemies(benchmark::State& state) {
    engine::World world;
    BusiestLevel level(world, static_cast<int>(state.range(0)));
    Settle(world, level);
    const bench::AllocationProbe allocations;
    for (auto _ : state) level.Step(world);
    allocations.Report(state);
    state.counters["enemies"] = static_cast<double>(BusiestLevel::Enemies());
}
BENCHMARK(BusiestLevelWithEnemies)
    ->Arg(5)
    ->DenseRange(10, 60, 10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
