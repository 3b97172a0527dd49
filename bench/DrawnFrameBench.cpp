// One drawn frame of the busiest town level at its peak: the OpenGL renderer offscreen at
// 1280 x 720, on Mesa's software rasteriser where the machine has no GPU. Each frame waits for
// its drawing to finish, so the time is the whole frame's and not only its submission, as a
// window's buffer swap waits. state.range(0) 1 also reads the frame back, as a screenshot does.
#include <benchmark/benchmark.h>

#include "bench/BusiestLevel.h"
#include "engine/core/Screen.h"
#include "engine/opengl/OpenGLRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace {

void BusiestLevelDrawnFrame(benchmark::State& state) {
    engine::World world;
    engine::Screen::SetResolution(1280, 720);
    engine::OpenGLStart start = engine::OpenGLRenderer::StartOffscreen();
    if (!start.backend) {
        state.SkipWithError(start.error.c_str());
        return;
    }
    engine::RenderSystem& render = world.GetSystem<engine::RenderSystem>();
    render.SetBackend(std::move(start.backend));
    const BusiestLevel level(world);
    const bool readBack = state.range(0) == 1;
    for (auto _ : state) {
        world.Step(BusiestLevel::kFrame);
        render.backend()->WaitUntilDrawn();
        if (readBack) benchmark::DoNotOptimize(render.ReadScreen().pixels().data());
    }
    state.counters["enemies"] = static_cast<double>(BusiestLevel::Enemies());
}
BENCHMARK(BusiestLevelDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
