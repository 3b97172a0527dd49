/*
 * Pins down when destroyed objects and components really go away. Destroy only requests it; the
 * next World::Step carries it out at the end of its frame, or once a given delay of game time has
 * passed. The cases step the world and then look through Ref handles, which turn null when their
 * target is gone, where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Objects.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

struct Counter : Component {};

// Destroys another object in its Update, then counts what a search still sees in that frame.
struct Killer : Component {
    Ref<GameObject> victim;
    std::size_t seenAfterDestroy = 0;
    void Update() override {
        // The victim is null from the frame after its destruction on; returning here keeps the
        // count taken in the frame of the Destroy.
        if (!victim) return;
        Destroy(victim.get());
        seenAfterDestroy = FindObjectsOfType<Counter>().size();
    }
};

TEST(Destroy, TakesEffectAtTheEndOfTheFrame) {
    World world;
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Counter>();
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    Ref<Counter> counter = victim->GetComponent<Counter>();
    world.Step(kFrame);
    EXPECT_EQ(killer->seenAfterDestroy, 1u);  // still counted in the frame of its Destroy
    EXPECT_FALSE(counter);
    EXPECT_FALSE(killer->victim);
    EXPECT_TRUE(FindObjectsOfType<Counter>().empty());
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    struct Case {
        float timeScale;
        int frames;
        bool alive;
    };
    // A delay of 1 s at 0.02 s per frame runs out on frame 50. At half speed each frame adds only
    // 0.01 s, so it takes 100, and at scale 0 game time stands still and the object outlasts 500
    // frames.
    const Case cases[] = {{1.0f, 49, true}, {1.0f, 50, false}, {0.5f, 99, true}, {0.5f, 100, false}, {0.0f, 500, true}};
    for (const Case& c : cases) {
        World world;
        world.clock().timeScale = c.timeScale;
        Ref<GameObject> object = GameObject::Create("timed");
        Destroy(object.get(), 1.0f);
        for (int i = 0; i < c.frames; ++i) world.Step(kFrame);
        EXPECT_EQ(static_cast<bool>(object), c.alive) << "scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST(Destroy, FreesChildrenAndDetachesFromTheParent) {
    // Declared ahead of the world so that it outlives the recorder, which writes to it through a
    // raw pointer.
    std::vector<std::string> journal;
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    GameObject* grandChild = GameObject::Create("grandchild", &child->transform());
    auto* recorder = grandChild->AddComponent<testing::Recorder>();
    recorder->journal = &journal;
    Ref<GameObject> childRef = child;
    Ref<GameObject> grandRef = grandChild;
    Destroy(child);
    Destroy(child);  // twice is harmless
    world.Step(kFrame);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_EQ(parent->transform().childCount(), 0);
    // The recorder sits one level below the destroyed object, so this entry shows that the
    // callback reaches descendants and comes last.
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    Destroy(childRef);  // a destroyed reference is null: harmless
    world.Step(kFrame);
}

TEST(Destroy, OnDestroyMayDestroyOthers) {
    struct Chain : Component {
        Ref<GameObject> next;
        // Called while the world is already destroying the first object. A single Step follows in
        // the test, so the request must be served in that same Step and not put off to another
        // frame.
        void OnDestroy() override { Destroy(next); }
    };
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> bRef = b;
    Destroy(a);
    world.Step(kFrame);
    EXPECT_FALSE(bRef);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    World world;
    GameObject* object = GameObject::Create("o");
    Ref<Counter> counter = object->AddComponent<Counter>();
    Destroy(counter);
    world.Step(kFrame);
    EXPECT_FALSE(counter);
    EXPECT_EQ(object->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(object->components().size(), 1u);  // the transform stays
}

// A Ref converted to a base type keeps following the same component. Destroying the game object
// takes the component with it, and both handles must turn null, not just the one made first.
TEST(Ref, ConvertsToBaseAndComparesByObject) {
    World world;
    auto* counter = GameObject::Create("o")->AddComponent<Counter>();
    Ref<Counter> derived = counter;
    Ref<Component> base = derived;
    EXPECT_TRUE(base == counter);
    EXPECT_TRUE(Ref<Counter>() == nullptr);
    Destroy(&counter->gameObject());
    world.Step(kFrame);
    EXPECT_TRUE(base == nullptr);
    EXPECT_TRUE(derived == nullptr);
}

}  // namespace
}  // namespace engine
