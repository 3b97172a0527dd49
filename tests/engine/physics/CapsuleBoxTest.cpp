#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/math/Quaternions.h"
#include "tests/support/TestNames.h"

namespace engine::test {
namespace {

constexpr float kRadius = 0.15f;
constexpr float kHeight = 0.8f;  // end to end
constexpr float kGroundTop = 0.5f;

GameObject* Capsule(const std::string& name, const Vector3& position, int direction, const Quaternion& rotation) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->SetRadius(kRadius);
    capsule->SetHeight(kHeight);
    capsule->SetDirection(direction);
    return object;
}

// How far the capsule's axis leans out of the level, in degrees.
float Lean(const Transform& t, int direction) {
    Vector3 axis(0.0f);
    axis[direction] = 1.0f;
    return glm::degrees(std::asin(std::min(std::abs((t.rotation() * axis).y), 1.0f)));
}

struct RestCase {
    const char* name;
    int direction;
    Vector3 euler;      // the capsule's turn as it is dropped
    float groundYaw;    // the ground box's turn about up
    float dropHeight;   // of the capsule's centre above the ground
    bool capsuleFirst;  // made before the ground, so that the pair comes the other way round
};

class CapsuleOnBox : public ::testing::TestWithParam<RestCase> {};

// Dropped on a box, a capsule comes to lie on it along its whole length, touching it once, and
// falls asleep there.
TEST_P(CapsuleOnBox, ComesToLieFlatOnTheBoxAndSleeps) {
    const RestCase& c = GetParam();
    World world;
    const Quaternion turn = Quat::Euler(c.euler.x, c.euler.y, c.euler.z);
    GameObject* capsule =
        c.capsuleFirst ? Capsule("capsule", {0, kGroundTop + c.dropHeight, 0}, c.direction, turn) : nullptr;
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    ground->transform().SetRotation(Quat::Euler(0, c.groundYaw, 0));
    if (!capsule) capsule = Capsule("capsule", {0, kGroundTop + c.dropHeight, 0}, c.direction, turn);
    Rigidbody* body = AddBody(capsule);
    // As limp as the game's ragdoll parts: a capsule rolls on for long otherwise.
    body->SetAngularDrag(4.0f);
    auto* log = capsule->AddComponent<ContactLog>();
    const int bound = static_cast<int>((3.0f + Rigidbody::SecondsToSleep) / kFrame);
    int frames = 0;
    while (!body->IsSleeping() && frames < bound) {
        world.Step(kFrame);
        ++frames;
    }
    EXPECT_TRUE(body->IsSleeping()) << "awake after " << frames << " frames";
    EXPECT_NEAR(capsule->transform().position().y, kGroundTop + kRadius, 0.02f);
    EXPECT_LT(Lean(capsule->transform(), c.direction), 2.0f);
    EXPECT_EQ(log->Count("CollisionEnter ground"), 1);
    EXPECT_EQ(log->Count("CollisionExit ground"), 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, CapsuleOnBox,
                         ::testing::Values(RestCase{"LevelAlongX", 0, {0, 0, 0}, 0, 0.3f, false},
                                           RestCase{"LevelAlongXMadeFirst", 0, {0, 0, 0}, 0, 0.3f, true},
                                           RestCase{"LevelAlongZOnATurnedBox", 2, {0, 0, 0}, 30, 0.3f, false},
                                           RestCase{"TiltedTopplesFlat", 1, {0, 20, 65}, 0, 0.6f, false},
                                           RestCase{"EndFirstFromHigh", 1, {10, 0, 15}, 45, 2.0f, true}),
                         test_support::CaseName());

TEST(CapsuleAndBox, ACapsuleRollingAtAWallStopsAtIt) {
    World world;
    Box("ground", {0, 0, 0}, {20, 1, 20});
    Box("wall", {3, 1.5f, 0}, {0.2f, 2, 4});
    GameObject* capsule = Capsule("capsule", {0, kGroundTop + kRadius, 0}, 2, Quaternion(1, 0, 0, 0));
    Rigidbody* body = AddBody(capsule);
    auto* log = capsule->AddComponent<ContactLog>();
    body->SetVelocity({12, 0, 0});
    StepFrames(world, 60);
    EXPECT_LT(capsule->transform().position().x, 3.0f - 0.1f - kRadius + 0.02f);
    EXPECT_EQ(log->Count("CollisionEnter wall"), 1);
}

// Sunk into a box deeper than its radius, a capsule is pushed back out the near face.
TEST(CapsuleAndBox, ACapsuleSunkDeepIsPushedOutOnTop) {
    World world;
    Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* capsule = Capsule("capsule", {0, kGroundTop - 0.2f, 0}, 0, Quaternion(1, 0, 0, 0));
    AddBody(capsule);
    StepFrames(world, 100);
    EXPECT_NEAR(capsule->transform().position().y, kGroundTop + kRadius, 0.03f);
}

}  // namespace
}  // namespace engine::test
