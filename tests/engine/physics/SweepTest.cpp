#include <gtest/gtest.h>

#include <string>

#include "PhysicsScene.h"

namespace engine::test {
namespace {

struct Crossing {
    float speed;   // m/s along x
    float startX;  // the phase of the step poses against the target
    bool trigger;  // a 0.3 m trigger sphere, or a 0.08 m thick solid box
};

std::string NameOf(const ::testing::TestParamInfo<Crossing>& info) {
    const Crossing& c = info.param;
    return std::string(c.trigger ? "Trigger" : "Box") + "At" + std::to_string(static_cast<int>(c.speed)) + "MsFrom" +
           std::to_string(static_cast<int>(-c.startX * 100.0f));
}

class Crossings : public ::testing::TestWithParam<Crossing> {};

// A small kinematic ball crosses a thin target: however far it goes in one step, both sides hear
// the crossing once, and its end once.
TEST_P(Crossings, EveryCrossingIsReportedOnce) {
    const Crossing& c = GetParam();
    World world;
    GameObject* target = c.trigger ? Ball("target", {0, 1, 0}, 0.3f, true) : Box("target", {0, 1, 0}, {1, 1, 0.08f});
    if (!c.trigger) target->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    GameObject* mover = Ball("mover", {c.startX, 1, 0}, 0.12f);
    AddBody(mover, true, false);
    mover->AddComponent<Mover>()->velocity = {c.speed, 0, 0};
    auto* targetLog = target->AddComponent<ContactLog>();
    auto* moverLog = mover->AddComponent<ContactLog>();
    const int frames = static_cast<int>((8.0f - c.startX) / (c.speed * kFrame)) + 2;
    StepFrames(world, frames);
    const std::string kind = c.trigger ? "Trigger" : "Collision";
    EXPECT_EQ(targetLog->Count(kind + "Enter mover"), 1);
    EXPECT_EQ(targetLog->Count(kind + "Exit mover"), 1);
    EXPECT_EQ(moverLog->Count(kind + "Enter target"), 1);
    EXPECT_EQ(moverLog->Count(kind + "Exit target"), 1);
    EXPECT_EQ(targetLog->events.size(), moverLog->events.size());
}

std::vector<Crossing> AllCrossings() {
    std::vector<Crossing> crossings;
    for (const bool trigger : {true, false}) {
        for (const float speed : {5.0f, 10.0f, 20.0f, 40.0f, 60.0f, 80.0f}) {
            for (const float startX : {-3.0f, -3.37f, -3.71f}) crossings.push_back({speed, startX, trigger});
        }
    }
    return crossings;
}

INSTANTIATE_TEST_SUITE_P(Physics, Crossings, ::testing::ValuesIn(AllCrossings()), NameOf);

// The sweep keeps the layer matrix: a mover on a layer that ignores the target's meets nothing.
TEST(Sweeps, IgnoredLayersMeetNothingOnTheWay) {
    World world;
    GameObject* target = Ball("target", {0, 1, 0}, 0.3f, true);
    target->SetLayer(10);
    GameObject* mover = Ball("mover", {-3.37f, 1, 0}, 0.12f);
    mover->SetLayer(11);
    Physics::IgnoreLayerCollision(10, 11);
    AddBody(mover, true, false);
    mover->AddComponent<Mover>()->velocity = {60, 0, 0};
    auto* targetLog = target->AddComponent<ContactLog>();
    StepFrames(world, 10);
    EXPECT_TRUE(targetLog->events.empty());
}

}  // namespace
}  // namespace engine::test
