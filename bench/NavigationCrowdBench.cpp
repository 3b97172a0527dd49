// 30 agents walking a town-sized mesh (100 m square, 40 buildings): one frame of the crowd, and
// the mesh build a scene load pays for.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {

using engine::Vector3;

constexpr int kAgents = 30;
constexpr float kFrame = 1.0f / 60.0f;

// Buildings on a 14 m grid, streets between them; two lots left empty as a square.
engine::NavMeshBuildInput Town() {
    engine::NavMeshBuildInput town;
    const engine::Matrix4x4 identity(1.0f);
    // The ground's top lies at y = 0, since the box is centred at -0.25 and is 0.5 high. The
    // buildings' feet and the crossings rely on that same level.
    town.AddBox(identity, Vector3(0.0f, -0.25f, 0.0f), Vector3(100.0f, 0.5f, 100.0f), engine::NavMeshArea::Walkable);
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row < 6; ++row) {
            // Seven columns by six rows make 42 lots; skipping these two neighbours leaves the 40
            // buildings.
            if (column == 3 && (row == 2 || row == 3)) continue;
            // Widths run from 7 to 10 m, so on the 14 m grid the streets between columns are at
            // least 4 m wide; the fixed depth of 9 m leaves 5 m between rows.
            const float width = 7.0f + static_cast<float>((column * 3 + row) % 4);
            const float height = 4.0f + static_cast<float>((column + row * 2) % 7);
            const Vector3 center(-42.0f + 14.0f * column, height / 2.0f, -35.0f + 14.0f * row);
            town.AddBox(identity, center, Vector3(width, height, 9.0f), engine::NavMeshArea::Obstacle);
        }
    }
    return town;
}

// Street crossings between the buildings.
std::vector<Vector3> Crossings() {
    std::vector<Vector3> crossings;
    for (int column = 0; column < 6; ++column) {
        // Half a grid step off the building centres: x = -35 is midway between columns at -42 and
        // -28. The widest building reaches 5 m from its centre, so a crossing keeps 2 m clear of
        // it.
        for (int row = 0; row < 7; ++row) crossings.emplace_back(-35.0f + 14.0f * column, 0.0f, -42.0f + 14.0f * row);
    }
    return crossings;
}

void CrowdFrame(benchmark::State& state) {
    engine::World world;
    if (!engine::NavMesh::Build(Town())) {
        state.SkipWithError("the town has no navigation mesh");
        return;
    }
    const std::vector<Vector3> crossings = Crossings();
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<std::size_t> next;
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject* walker = engine::GameObject::Create("walker");
        // The index is not wrapped here, so kAgents must not exceed the 42 crossings.
        walker->transform().SetPosition(crossings[static_cast<std::size_t>(i)]);
        agents.push_back(walker->AddComponent<engine::NavMeshAgent>());
        next.push_back(static_cast<std::size_t>(i) + 17);
    }
    // Each walker heads for another crossing, and on arrival for the next, as enemies do.
    const auto retarget = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            if (agents[i]->hasPath() && agents[i]->remainingDistance() >= 1.0f) continue;
            agents[i]->SetDestination(crossings[next[i] % crossings.size()]);
            // Crossings are stored seven to a column, so adding 7 keeps the row and moves one
            // column on. Walker 0 heads for 17, 24, 31, 38, then 45 % 42 = 3, back across the
            // town.
            next[i] += 7;
        }
    };
    retarget();
    for (int warmUp = 0; warmUp < 120; ++warmUp) world.Step(kFrame);
    for (auto _ : state) {
        retarget();
        world.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(CrowdFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void TownMeshBuild(benchmark::State& state) {
    engine::World world;
    // Made once outside the loop, so that gathering the boxes is not timed with the build.
    const engine::NavMeshBuildInput town = Town();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Build(town));
}
BENCHMARK(TownMeshBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
