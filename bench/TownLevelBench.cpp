// One frame of the busiest town level at its peak, headless, with its prizes and a gun in play.
#include <benchmark/benchmark.h>

#include "bench/BusiestLevel.h"
#include "engine/render/Camera.h"

namespace {

// state.range(0) 1: the rig's camera clears the headless frame target each frame, as in the
// program; 0: it does not, leaving the game's own work (actors, agents, physics, animation).
void BusiestLevelPeakFrame(benchmark::State& state) {
    engine::World world;
    BusiestLevel level(world);
    if (state.range(0) == 0) Game::instance->mainCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    for (auto _ : state) level.Step(world);
    state.counters["enemies"] = static_cast<double>(BusiestLevel::Enemies());
}
BENCHMARK(BusiestLevelPeakFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
