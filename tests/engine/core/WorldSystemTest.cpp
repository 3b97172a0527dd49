#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Overrides every frame hook.
class Busy final : public WorldSystem {
public:
    explicit Busy(World&) {}
    void OnFrameStart() override { Journal().push_back("busy start"); }
    void OnFixedStep() override { Journal().push_back("busy step"); }
    void OnAfterUpdate() override { Journal().push_back("busy update"); }
    void OnAfterLateUpdate() override { Journal().push_back("busy late"); }
};

class Starter : public WorldSystem {
public:
    void OnFrameStart() override { Journal().push_back("starter start"); }
};

// Overrides nothing itself: its base's hook is its own.
class InheritsItsHook final : public Starter {
public:
    explicit InheritsItsHook(World&) {}
};

class Made final : public WorldSystem {
public:
    explicit Made(World&) {}
    void OnAfterUpdate() override { Journal().push_back("made update"); }
};

// Makes another system from inside a hook.
class Maker final : public WorldSystem {
public:
    explicit Maker(World& world) : m_world(world) {}
    void OnAfterUpdate() override {
        Journal().push_back("maker update");
        m_world.GetSystem<Made>();
    }

private:
    World& m_world;
};

// Each hook reaches the systems whose class has it, in order of creation, one made during a hook
// included.
TEST(WorldSystem, HooksReachTheSystemsThatHaveThemInOrderOfCreation) {
    World world;
    world.GetSystem<InheritsItsHook>();
    world.GetSystem<Maker>();
    world.GetSystem<Busy>();
    const std::vector<std::string> frame{"busy step",   "starter start", "busy start", "maker update",
                                         "busy update", "made update",   "busy late"};
    for (int i = 0; i < 2; ++i) {
        Journal().clear();
        world.Step(world.clock().fixedDeltaTime);
        EXPECT_EQ(Journal(), frame) << "frame " << i;
    }
    EXPECT_EQ(&world.GetSystem<Made>(), world.FindSystem<Made>());
}

}  // namespace
}  // namespace engine
