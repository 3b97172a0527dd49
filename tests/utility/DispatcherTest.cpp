/*
 * Drives the dispatcher through a stepped world: actions are queued with Invoke and run only when
 * World::Step plays a frame. The dispatcher is itself a game object, so each test first builds a
 * World and then lets the first call of Instance create it there. The tests cover that lifetime,
 * the order and thread of queued actions, what a throwing action does to its batch, and what
 * becomes of a second dispatcher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "tests/engine/platform/TestSupport.h"
#include "utility/Dispatcher.h"

namespace {

using Tolvane::Ostrum::Dispatcher;

constexpr float kFrame = 0.02f;

bool Logged(const engine::test::LogCapture& log, const std::string& text) {
    const auto& messages = log.messages();
    return std::any_of(messages.begin(), messages.end(), [&](const engine::LogMessage& m) { return m.text == text; });
}

TEST(Dispatcher, IsCreatedOnceAsAPersistentObject) {
    engine::World world;
    EXPECT_FALSE(Dispatcher::IsInitialized());
    Dispatcher& first = Dispatcher::Instance();
    EXPECT_TRUE(Dispatcher::IsInitialized());
    EXPECT_EQ(&Dispatcher::Instance(), &first);
    EXPECT_EQ(first.gameObject().name(), "Dispatcher");
    EXPECT_TRUE(first.gameObject().IsPersistent());
}

TEST(Dispatcher, ActionsFromOtherThreadsRunOnTheMainThreadInQueuingOrderAtTheNextFrame) {
    engine::World world;
    Dispatcher& dispatcher = Dispatcher::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            dispatcher.Invoke([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
        }
    });
    // Joining first puts all 100 actions in the queue before the frame, so a single Step has to
    // run the whole batch.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame";
    world.Step(kFrame);
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[i] = i;
    EXPECT_EQ(order, expected) << "one batch, in the order of queuing";
    EXPECT_TRUE(allOnMain);
}

TEST(Dispatcher, AnActionQueuedByAnActionRunsTheNextFrame) {
    engine::World world;
    Dispatcher& dispatcher = Dispatcher::Instance();
    std::vector<std::string> ran;
    dispatcher.Invoke([&] {
        ran.push_back("outer");
        dispatcher.Invoke([&] { ran.push_back("inner"); });
    });
    // The inner action is queued while the batch is already running, so it must wait for the
    // second Step; joining the running batch would give both strings here.
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST(Dispatcher, AThrowingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
    engine::test::LogCapture log;
    engine::World world;
    Dispatcher& dispatcher = Dispatcher::Instance();
    std::vector<int> ran;
    dispatcher.Invoke([&] { ran.push_back(1); });
    // The throwing action stands between two good ones, so the 3 in the result shows that the
    // batch went on after it.
    dispatcher.Invoke([] { throw std::runtime_error("broken action"); });
    dispatcher.Invoke([&] { ran.push_back(3); });
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(std::any_of(log.messages().begin(), log.messages().end(), [](const engine::LogMessage& m) {
        return m.type == engine::LogType::Exception && m.text.find("broken action") != std::string::npos;
    }));
}

TEST(Dispatcher, ASecondDispatcherRemovesItselfAndTheFirstStays) {
    // Declared before the world so that the capture outlives it.
    engine::test::LogCapture log;
    engine::World world;
    Dispatcher& first = Dispatcher::Instance();
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    placed->AddComponent<Dispatcher>();
    // The object is gone after the step, so the raw pointer may no longer be used; the Ref taken
    // beforehand turns false instead.
    const engine::Ref<engine::GameObject> placedRef = placed;
    world.Step(kFrame);
    EXPECT_FALSE(placedRef);
    EXPECT_TRUE(Logged(log, "Destroying Dispatcher"));
    EXPECT_EQ(&Dispatcher::Instance(), &first);
}

TEST(Dispatcher, SurvivesSceneLoadsAndIsMadeAgainInANewWorld) {
    int built = 0;
    {
        engine::World world;
        world.RegisterScene(0, "a", [&] { ++built; });
        world.RegisterScene(1, "b", [&] { ++built; });
        world.LoadSceneNow(0);
        Dispatcher& dispatcher = Dispatcher::Instance();
        world.RequestSceneLoad(1);
        world.Step(kFrame);
        world.Step(kFrame);
        // Both scene builders have run by now, one from LoadSceneNow and one from the requested
        // load, yet the instance is the same. The end of this block then destroys the world and
        // the dispatcher with it.
        EXPECT_EQ(&Dispatcher::Instance(), &dispatcher);
    }
    engine::World next;
    EXPECT_FALSE(Dispatcher::IsInitialized());
    int ran = 0;
    Dispatcher::Instance().Invoke([&] { ++ran; });
    next.Step(kFrame);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(built, 2);
}

}  // namespace
