// One frame of 1,000 components doing trivial work, against a plain loop of the same virtual calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Objects.h"

namespace {

constexpr int kComponents = 1000;

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void EngineFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    world.Step(0.0f);
    for (auto _ : state) world.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(EngineFrame);

// The same components, their Update called through the base class from a plain vector.
void PlainLoop(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Component*> items;
    for (int i = 0; i < kComponents; ++i) {
        items.push_back(engine::GameObject::Create("ticker")->AddComponent<Ticker>());
    }
    for (auto _ : state) {
        for (engine::Component* item : items) item->Update();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(PlainLoop);

}  // namespace
