/*
 * Checks a pool that hands out components, takes them back as inactive children of its root, and
 * can be filled ahead by a coroutine over several frames. The fixture supplies a creation callback
 * that counts its calls and a reset callback that counts on the item, so the tests can tell a new
 * item from a reused one. Stepping the world advances the coroutine and carries out pending
 * destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "utility/ObjectPool.h"

namespace {

using Tolvane::Ostrum::ObjectPool;

constexpr float kFrame = 0.02f;

class Item : public engine::Component {
public:
    int resets = 0;
};

// Hosts the preallocation routine, as the interface does.
class Host : public engine::Component {};

struct PoolTest : ::testing::Test {
    // Declared before the pool, so the world is there when the pool is built and is destroyed
    // after it.
    engine::World world;
    int created = 0;
    std::unique_ptr<ObjectPool<Item>> pool = std::make_unique<ObjectPool<Item>>(
        [this] {
            ++created;
            return engine::GameObject::Create("Item")->AddComponent<Item>();
        },
        [](Item& item) { ++item.resets; });
};

TEST_F(PoolTest, GetCreatesAndActivatesAndPutThenGetReturnsTheSameItemActiveAgain) {
    EXPECT_EQ(pool->root()->gameObject().name(), "Pool(Item)");
    Item* item = pool->Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(item->resets, 0) << "a new item is not reset";
    EXPECT_TRUE(item->gameObject().activeSelf());

    // A position away from the origin makes the check below meaningful: Put moves the item under
    // the root, which must not shift it in the world.
    item->transform().SetPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
    pool->Put(item);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(item->resets, 1);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(item->transform().parent(), pool->root());
    EXPECT_EQ(item->transform().position(), engine::Vector3(1.0f, 2.0f, 3.0f)) << "the world pose is kept";

    EXPECT_EQ(pool->Get(), item);
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(pool->Count(), 0);
}

TEST_F(PoolTest, GetTakesTheOldestIdleItemAndSkipsFreedOnes) {
    Item* a = pool->Get();
    Item* b = pool->Get();
    Item* c = pool->Get();
    pool->Put(a);
    pool->Put(b);
    pool->Put(c);
    // Item a is freed while it lies idle at the front of the queue. After the step the count falls
    // from 3 to 2, and Get must pass over a and hand out b.
    engine::Destroy(&a->gameObject());
    world.Step(kFrame);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), c);
}

TEST_F(PoolTest, PutOfNoItemIsRefused) {
    pool->Put(nullptr);
    EXPECT_EQ(pool->Count(), 0);
}

TEST_F(PoolTest, PreallocationCreatesAtMostTheCountPerFrameThenEnds) {
    struct Case {
        int count;
        int perFrame;
        std::vector<int> idleAfterEachFrame;  // the first entry is right after the start
    };
    // The first batch is made when the coroutine starts, before any step. For 5 at 2 a frame that
    // gives 2, then 4, then only the 1 still wanted, and the repeated 5 shows that filling has
    // stopped.
    const Case cases[] = {
        {6, 1, {1, 2, 3, 4, 5, 6, 6}},
        {5, 2, {2, 4, 5, 5}},
        {3, 10, {3, 3}},
        {4, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::World caseWorld;
        int made = 0;
        ObjectPool<Item> casePool([&] {
            ++made;
            return engine::GameObject::Create("Item")->AddComponent<Item>();
        });
        Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
        const engine::RoutineHandle routine =
            host->StartCoroutine(casePool.PreallocateInstancesCoroutine(c.count, c.perFrame));
        std::vector<int> idle{casePool.Count()};
        for (std::size_t frame = 1; frame < c.idleAfterEachFrame.size(); ++frame) {
            caseWorld.Step(kFrame);
            idle.push_back(casePool.Count());
        }
        EXPECT_EQ(idle, c.idleAfterEachFrame) << c.count << " at " << c.perFrame << " a frame";
        EXPECT_LE(made, c.count) << "never more than asked for";
        // With 0 a frame the pool never gets nearer its count, so the routine is expected to be
        // still running after the last step.
        const bool filled = c.perFrame > 0;
        EXPECT_EQ(caseWorld.routines().IsRunning(routine), !filled) << "a pool that can fill ends its routine";
    }
}

TEST_F(PoolTest, PreallocatedItemsAreIdleInactiveAndUnderTheRoot) {
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(pool->PreallocateInstancesCoroutine(2, 2));
    // No step has been played: both items fit into the batch made at the start.
    ASSERT_EQ(pool->Count(), 2);
    for (engine::Transform* child : pool->root()->children()) {
        EXPECT_FALSE(child->gameObject().activeSelf());
        EXPECT_EQ(child->GetComponent<Item>()->resets, 1) << "putting resets";
    }
}

TEST_F(PoolTest, APreallocationWhoseCreationFailsLogsAndKeepsWhatIsQueued) {
    int calls = 0;
    ObjectPool<Item> failing([&]() -> Item* {
        // The third creation fails. At one item a frame the start and the first step queue two,
        // the second step meets the null, and the routine ends with 2 of the 5 asked for.
        if (++calls > 2) return nullptr;
        return engine::GameObject::Create("Item")->AddComponent<Item>();
    });
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    const engine::RoutineHandle routine = host->StartCoroutine(failing.PreallocateInstancesCoroutine(5, 1));
    for (int frame = 0; frame < 4; ++frame) world.Step(kFrame);
    EXPECT_EQ(failing.Count(), 2);
    EXPECT_FALSE(world.routines().IsRunning(routine));
}

}  // namespace
