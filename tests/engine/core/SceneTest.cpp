/*
 * Exercises scene changes in a World, where a scene is a build function registered under an index.
 * LoadSceneNow runs the builder at once, while a requested load waits for the end of a Step, so
 * objects of the old scene can still be found until then. The cases follow what survives a change,
 * what is stopped or reset by it, and what happens when the index is unknown or the builder
 * throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

// Keeps an endless routine running and, on its destruction, reports whether the world still had
// routines running. The answer goes out through a pointer to the test's own variable, because the
// component can no longer be read afterwards.
struct Looper : Component {
    int ticks = 0;
    bool* destroyedWhileRoutineAlive = nullptr;
    bool routineAlive = false;
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        routineAlive = true;
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    void OnDestroy() override {
        if (destroyedWhileRoutineAlive) *destroyedWhileRoutineAlive = World::Current().routines().RunningCount() > 0;
    }
};

TEST(Scene, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    World world;
    // Starts as true, so the check at the end passes only if OnDestroy really ran and wrote false.
    bool routineRanAtDestroy = true;
    world.RegisterScene(0, "Lobby", [&] {
        auto* looper = GameObject::Create("looper")->AddComponent<Looper>();
        looper->destroyedWhileRoutineAlive = &routineRanAtDestroy;
        DontDestroyOnLoad(*GameObject::Create("keeper"));
    });
    world.RegisterScene(1, "Town", [] { GameObject::Create("town"); });
    world.LoadSceneNow(0);
    // Start launches the routine during these frames, so there is one to stop when the scene is
    // replaced.
    world.Step(kFrame);
    world.Step(kFrame);
    SceneManager::LoadScene(1);
    EXPECT_NE(GameObject::Find("looper"), nullptr);  // still there in this frame
    world.Step(kFrame);
    EXPECT_EQ(GameObject::Find("looper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("town"), nullptr);
    EXPECT_FALSE(routineRanAtDestroy);  // routines were stopped before objects were freed
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Town");
}

TEST(Scene, AsyncLoadReportsDoneAfterTheSceneIsBuiltAndUnknownScenesAreRefused) {
    World world;
    world.RegisterScene(2, "Survival", [] {});
    auto operation = SceneManager::LoadSceneAsync(2);
    EXPECT_FALSE(operation->isDone());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(operation->isDone());
    // No scene is registered under 9, so the request must leave nothing pending and scene 2
    // active.
    SceneManager::LoadScene(9);
    EXPECT_FALSE(world.IsSceneLoadPending());
    world.Step(kFrame);
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 2);
}

TEST(Scene, TimeSinceLevelLoadRestartsWithEachScene) {
    World world;
    world.RegisterScene(0, "A", [] {});
    world.LoadSceneNow(0);
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    world.RequestSceneLoad(0);
    // The first step ends with the load, which restarts the timer; the second is the new scene's
    // first frame. The expected value is therefore one frame, 0.02 s, where a timer that never
    // restarted would show twelve, 0.24 s.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), kFrame, 1e-6f);
}

struct Counter : Component {
    int updates = 0;
    bool awoken = false;
    void Awake() override { awoken = true; }
    void Update() override { ++updates; }
};

TEST(Scene, ABuildThatThrowsLeavesTheWorldUsable) {
    World world;
    world.RegisterScene(0, "Broken", [] {
        GameObject::Create("before")->AddComponent<Counter>();
        throw std::runtime_error("a template names a missing clip");
    });
    world.RegisterScene(1, "Town", [] { GameObject::Create("town")->AddComponent<Counter>(); });
    // The exception reaches the caller, yet the building state must end. The object made before
    // the throw stays and has been woken, and one created afterwards wakes as soon as its
    // component is added.
    EXPECT_THROW(world.LoadSceneNow(0), std::runtime_error);
    EXPECT_FALSE(world.IsBuilding());
    EXPECT_TRUE(GameObject::Find("before")->GetComponent<Counter>()->awoken);

    auto* later = GameObject::Create("later")->AddComponent<Counter>();
    EXPECT_TRUE(later->awoken);
    world.RequestSceneLoad(0);  // a restart of the broken scene throws out of the frame
    EXPECT_THROW(world.Step(kFrame), std::runtime_error);
    SceneManager::LoadScene(1);
    // Town is built at the end of this step, too late for an Update; the next step gives its
    // counter the single one expected below.
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_NE(GameObject::Find("town"), nullptr);
    EXPECT_EQ(GameObject::Find("town")->GetComponent<Counter>()->updates, 1);  // built at the end of a frame
    EXPECT_EQ(GameObject::Find("before"), nullptr);
}

}  // namespace
}  // namespace engine
