// How the bodies of killed enemies settle. AutoplayedLevelBodies plays a level of the town
// (level 22 by default) as the program autoplays it and reports, over its frames, the dynamic
// bodies alive, how many of them are ragdoll parts and the share asleep. SettledRagdollStep
// kills N enemies of the busiest level at their waypoints, lets their ragdolls lie for a few
// seconds of play, then times one physics step: the share asleep then, and the step's cost
// beside that of the same level with no ragdoll (N = 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "apps/snowfight/AutoplayRun.h"
#include "bench/BusiestLevel.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

constexpr int kAutoplayedLevel = 22;
constexpr float kLyingSeconds = 4.0f;  // the ragdoll's template removes it after 6

struct BodyCount {
    int dynamic = 0;
    int ragdollParts = 0;
    int asleep = 0;
};

bool InRagdoll(const engine::Rigidbody& body) {
    return body.transform().root().gameObject().name() == "Ragdoll(Clone)";
}

BodyCount CountBodies() {
    BodyCount count;
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
        if (body->isKinematic()) continue;
        ++count.dynamic;
        if (InRagdoll(*body)) ++count.ragdollParts;
        if (body->IsSleeping()) ++count.asleep;
    }
    return count;
}

// One play of the level (the loop runs once): the town's load stays outside the timing.
void AutoplayedLevelBodies(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogMessage&) {});
    const auto data = std::filesystem::temp_directory_path() / ("snowfight-ragdoll-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::Reload();
    double frames = 0, dynamic = 0, ragdollParts = 0, asleep = 0;
    {
        engine::World world(1u);
        Content::Register(world);
        world.LoadSceneNow(1);
        AutoplayRun run(world, {static_cast<int>(state.range(0)), 600.0f}, [](const std::string&) {});
        for (auto _ : state) {
            run.Play([&](double) {
                const BodyCount count = CountBodies();
                frames += 1;
                dynamic += count.dynamic;
                ragdollParts += count.ragdollParts;
                asleep += count.asleep;
            });
        }
    }
    engine::Application::ClearQuitRequest();
    state.counters["dynamic"] = dynamic / frames;
    state.counters["ragdoll_parts"] = ragdollParts / frames;
    state.counters["asleep_share"] = dynamic > 0 ? asleep / dynamic : 0.0;
    std::filesystem::remove_all(data);
}
BENCHMARK(AutoplayedLevelBodies)->Arg(kAutoplayedLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void SettledRagdollStep(benchmark::State& state) {
    engine::World world;
    BusiestLevel level(world, static_cast<int>(state.range(0)));
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) enemy->Die();
    for (float lying = 0.0f; lying < kLyingSeconds; lying += BusiestLevel::kFrame) world.Step(BusiestLevel::kFrame);
    const BodyCount settled = CountBodies();
    for (auto _ : state) engine::Physics::Simulate();
    state.counters["ragdoll_parts"] = settled.ragdollParts;
    state.counters["dynamic"] = settled.dynamic;
    state.counters["asleep_share"] = settled.dynamic > 0 ? static_cast<double>(settled.asleep) / settled.dynamic : 0.0;
}
BENCHMARK(SettledRagdollStep)
    ->Arg(0)
    ->Arg(3)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
