/*
 * Builds small physics scenes, steps them in fixed frames of 0.02 s and compares velocities, poses
 * and logged contacts with values worked out by hand. Bodies come from AddBody, whose two flags
 * choose a kinematic body and gravity; tests that need exact velocities turn gravity off. Tables
 * of cases cover force modes, fast balls against thin colliders and near misses at edges. The rest
 * cover drag, spin, sleeping, kinematic motion and explosions, and the last test checks that a
 * busy scene repeats exactly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsScene.h"
#include "engine/math/Quaternions.h"
#include "tests/support/TestNames.h"

namespace engine::test {
namespace {

struct ForceCase {
    const char* name;
    ForceMode mode;
    // Whether the force is given along the body's own axes instead of the world's.
    bool relative;
    Vector3 force;
    Vector3 expectedVelocity;  // after one step, mass 2, body turned 90 degrees about Y
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityByTheExpectedAmountInOneStep) {
    const ForceCase& c = GetParam();
    World world;
    GameObject* object = Ball("ball", {0, 0, 0}, 0.5f);
    // This turn takes the body's own +Z to the world's +X, so a relative force along Z must show
    // up in x.
    object->transform().SetRotation(Quat::Euler(0, 90, 0));
    Rigidbody* body = AddBody(object, false, false);
    body->SetMass(2.0f);
    if (c.relative) {
        body->AddRelativeForce(c.force, c.mode);
    } else {
        body->AddForce(c.force, c.mode);
    }
    world.Step(kFrame);
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
    // The pose written back moved by one step of the new velocity.
    EXPECT_NEAR(object->transform().position().x, c.expectedVelocity.x * kFrame, 1e-4f);
}

// With mass 2 and a step of 0.02 s, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration, which
// ignores mass, 10 * 0.02 = 0.2. Impulse gives 10 / 2 = 5 and VelocityChange the full 10, both
// without the step length.
INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, {10, 0, 0}, {0.1f, 0, 0}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, {10, 0, 0}, {0.2f, 0, 0}},
                      ForceCase{"Impulse", ForceMode::Impulse, false, {10, 0, 0}, {5, 0, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, {10, 0, 0}, {10, 0, 0}},
                      ForceCase{"RelativeImpulse", ForceMode::Impulse, true, {0, 0, 10}, {5, 0, 0}}),
    test_support::CaseName());

TEST(Bodies, TorqueModesChangeTheSpin) {
    World world;
    Rigidbody* body = AddBody(Ball("ball", {0, 0, 0}, 0.5f), false, false);
    // Without this, drag would take a little off the spin in each step and the exact values below
    // would not hold.
    body->SetAngularDrag(0.0f);
    body->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    world.Step(kFrame);
    EXPECT_NEAR(body->angularVelocity().y, 3.0f, 1e-4f);
    body->SetMaxAngularVelocity(1000.0f);
    body->AddTorque({0, 100, 0}, ForceMode::Acceleration);  // 100 rad/s² over one step
    world.Step(kFrame);
    // The 3 rad/s from before plus 100 * 0.02 = 2 from this step.
    EXPECT_NEAR(body->angularVelocity().y, 5.0f, 1e-3f);
}

TEST(Bodies, AngularVelocityIsCappedAtTheMaximum) {
    World world;
    Rigidbody* body = AddBody(Ball("ball", {0, 0, 0}, 0.5f), false, false);
    body->SetAngularDrag(0.0f);
    body->AddTorque({50, 0, 0}, ForceMode::VelocityChange);
    world.Step(kFrame);
    // The 50 rad/s asked for are cut to 7, the limit a body has when none is set.
    EXPECT_NEAR(glm::length(body->angularVelocity()), 7.0f, 1e-3f);
}

TEST(Bodies, DragSlowsByTheStepFactor) {
    World world;
    Rigidbody* body = AddBody(Ball("ball", {0, 0, 0}, 0.5f), false, false);
    body->SetDrag(2.0f);
    body->SetVelocity({10, 0, 0});
    world.Step(kFrame);
    // The factor is 1 / (1 + 2 * 0.02), so 10 drops to about 9.615.
    EXPECT_NEAR(body->velocity().x, 10.0f / (1.0f + 2.0f * kFrame), 1e-3f);
}

TEST(Bodies, DragChangedInFlightSlowsByTheNewFactorFromTheNextStep) {
    World world;
    Rigidbody* body = AddBody(Ball("ball", {0, 0, 0}, 0.5f), false, false);
    body->SetDrag(2.0f);
    body->SetVelocity({10, 0, 0});
    world.Step(kFrame);
    // Reading the speed here leaves the first step out of the sum, so the next check tests the new
    // factor alone, a division by 1.1.
    const float before = body->velocity().x;
    body->SetDrag(5.0f);
    world.Step(kFrame);
    EXPECT_NEAR(body->velocity().x, before / (1.0f + 5.0f * kFrame), 1e-3f);
    body->SetDrag(0.0f);
    const float undamped = body->velocity().x;
    world.Step(kFrame);
    // Compared exactly: with no drag a step must not alter the speed even by rounding.
    EXPECT_EQ(body->velocity().x, undamped);
}

TEST(Bodies, GravityPullsOnlyBodiesThatUseIt) {
    World world;
    Rigidbody* falling = AddBody(Ball("falling", {0, 10, 0}, 0.5f));
    Rigidbody* floating = AddBody(Ball("floating", {5, 10, 0}, 0.5f), false, false);
    // Set after the bodies were made, so the change has to reach bodies that already exist.
    Physics::SetGravity({0, -10, 0});
    StepFrames(world, 50);
    // 50 steps of 0.02 s make one second, at 10 m/s².
    EXPECT_NEAR(falling->velocity().y, -10.0f, 1e-3f);
    EXPECT_EQ(floating->velocity(), Vector3(0.0f));
    EXPECT_EQ(floating->transform().position(), Vector3(5, 10, 0));
}

TEST(Bodies, NoStepAtTimeScaleZero) {
    World world;
    Rigidbody* body = AddBody(Ball("ball", {0, 10, 0}, 0.5f));
    // The ball uses gravity and nothing holds it up, so it stays put only if no physics step runs
    // at all.
    Time::SetTimeScale(0.0f);
    StepFrames(world, 10);
    EXPECT_EQ(body->transform().position(), Vector3(0, 10, 0));
    EXPECT_EQ(body->velocity(), Vector3(0.0f));
}

struct TunnelCase {
    const char* name;
    // At 40 m/s the ball covers 0.8 m a step and at 80 m/s 1.6 m, far more than the wall's 0.2 m
    // plus the ball's own 0.2 m. Checks made only at the end of each step could miss the wall.
    float speed;
    bool capsuleTarget;  // a kinematic capsule of radius 0.1 instead of a static 0.2 m wall
};

class Tunnelling : public ::testing::TestWithParam<TunnelCase> {};

TEST_P(Tunnelling, AFastSmallBallNeverPassesAThinCollider) {
    const TunnelCase& c = GetParam();
    World world;
    GameObject* wall = nullptr;
    if (c.capsuleTarget) {
        wall = GameObject::Create("wall");
        wall->transform().SetPosition({3, 0, 0});
        auto* capsule = wall->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.1f);
        capsule->SetHeight(4.0f);
        AddBody(wall, true);
    } else {
        wall = Box("wall", {3, 0, 0}, {0.2f, 4, 4});
    }
    GameObject* ball = Ball("snowball", {0, 0, 0}, 0.1f);
    Rigidbody* body = AddBody(ball, false, false);
    auto* log = ball->AddComponent<ContactLog>();
    body->SetVelocity({c.speed, 0, 0});
    // Unhindered, 0.6 s at 40 m/s would carry the ball 24 m, far beyond the wall at x = 3.
    StepFrames(world, 30);
    EXPECT_LT(ball->transform().position().x, 3.0f);
    // Exactly one entry: the ball must register the hit and not meet the wall again after it.
    EXPECT_EQ(log->Count("CollisionEnter wall"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, Tunnelling,
                         ::testing::Values(TunnelCase{"Wall40", 40, false}, TunnelCase{"Wall80", 80, false},
                                           TunnelCase{"Capsule40", 40, true}),
                         test_support::CaseName());

TEST(Bodies, AFastSmallBallNeverPassesASmallBall) {
    World world;
    GameObject* target = Ball("target", {3, 0, 0}, 0.1f);
    AddBody(target, true);
    GameObject* ball = Ball("snowball", {0, 0, 0}, 0.1f);
    Rigidbody* body = AddBody(ball, false, false);
    auto* log = ball->AddComponent<ContactLog>();
    // A step covers 1.2 m, while the two balls overlap along at most 0.4 m of the path.
    body->SetVelocity({60, 0, 0});
    StepFrames(world, 30);
    EXPECT_LT(ball->transform().position().x, 3.0f);
    EXPECT_EQ(log->Count("CollisionEnter target"), 1);
}

struct GrazeCase {
    const char* name;
    Vector3 offset;  // of the ball's path from the centre line, across the wall's edge at y = z = 2
    bool meets;      // whether the path passes within the ball's radius of the wall
};

class Grazing : public ::testing::TestWithParam<GrazeCase> {};

// A fast ball is turned aside by a thin wall's rounded edges and corners where its surface reaches
// them, and flies on untouched past them where it does not.
TEST_P(Grazing, AFastBallMeetsAnEdgeOnlyWithinItsRadius) {
    const GrazeCase& c = GetParam();
    constexpr float kSpeed = 40.0f;
    World world;
    Box("wall", {3, 0, 0}, {0.2f, 4, 4});
    GameObject* ball = Ball("snowball", c.offset, 0.1f);
    Rigidbody* body = AddBody(ball, false, false);
    auto* log = ball->AddComponent<ContactLog>();
    body->SetVelocity({kSpeed, 0, 0});
    // Enough for 8 m of free flight, so a ball that misses is well past the wall at the end.
    StepFrames(world, 10);
    if (c.meets) {
        EXPECT_LT(body->velocity().x, kSpeed - 1.0f);
    } else {
        EXPECT_EQ(log->Count("CollisionEnter wall"), 0);
        EXPECT_NEAR(body->velocity().x, kSpeed, 0.5f);
        EXPECT_GT(ball->transform().position().x, 3.5f);
    }
}

// The edges lie at 2 and the ball's radius is 0.1. At 2.05 the edge is 0.05 away and is hit, at
// 2.15 it is not. At a corner the distance is diagonal: 0.05 both ways gives 0.071, a hit, but
// 0.08 both ways gives 0.113, a miss, though each offset alone is below 0.1.
INSTANTIATE_TEST_SUITE_P(Physics, Grazing,
                         ::testing::Values(GrazeCase{"EdgeWithinReach", {0, 0, 2.05f}, true},
                                           GrazeCase{"EdgeOutOfReach", {0, 0, 2.15f}, false},
                                           GrazeCase{"CornerWithinReach", {0, 2.05f, 2.05f}, true},
                                           GrazeCase{"CornerOutOfReachButInsideItsSquare", {0, 2.08f, 2.08f}, false}),
                         test_support::CaseName());

TEST(Bodies, KinematicMovePositionWritesTheTransformAndPushes) {
    World world;
    GameObject* pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
    AddBody(pusher, true);
    pusher->AddComponent<Mover>()->velocity = {2, 0, 0};
    Rigidbody* ball = AddBody(Ball("ball", {0, 0.5f, 0}, 0.5f), false, false);
    StepFrames(world, 10);
    // At x = -1.6 the pusher's front face is at -1.1, still short of the ball's side at -0.5, so
    // this checks free motion before any contact.
    EXPECT_NEAR(pusher->transform().position().x, -2.0f + 10 * 2 * kFrame, 1e-4f);
    // The face needs 25 steps in all to reach the ball, so contact falls within this stretch.
    StepFrames(world, 40);
    EXPECT_GT(ball->velocity().x, 1.0f);
}

// Bullet's velocity of a kinematic body is kept while it stands still: one that starts to move
// after a long rest carries what lies on it along by friction.
TEST(Bodies, AKinematicBodyThatStartsMovingAfterRestingCarriesWhatLiesOnIt) {
    World world;
    GameObject* platform = Box("platform", {0, 0.25f, 0}, {6, 0.5f, 6});
    AddBody(platform, true);
    Rigidbody* ball = AddBody(Ball("ball", {0, 0.8f, 0}, 0.3f));
    // Keeps the ball awake through the rest, so that sleep plays no part in how it answers the
    // moving platform.
    ball->SetSleepThreshold(0.0f);
    StepFrames(world, 50);
    // Shows that the ball has no sideways speed yet, so any it has later comes from the platform.
    ASSERT_NEAR(ball->velocity().x, 0.0f, 1e-3f);
    platform->AddComponent<Mover>()->velocity = {1, 0, 0};
    StepFrames(world, 30);
    EXPECT_GT(ball->velocity().x, 0.1f);
    EXPECT_GT(ball->position().x, 0.05f);
}

TEST(Bodies, MovingTheTransformTeleportsADynamicBody) {
    World world;
    Rigidbody* body = AddBody(Ball("ball", {0, 0, 0}, 0.5f), false, false);
    body->SetVelocity({1, 0, 0});
    world.Step(kFrame);
    // Written between steps, so the next step has to start from this pose instead of the one
    // physics held.
    body->transform().SetPosition({10, 0, 0});
    world.Step(kFrame);
    // The jump plus one step at 1 m/s: 10.02. The speed stays 1, so the 10 m jump is not taken for
    // motion.
    EXPECT_NEAR(body->transform().position().x, 10.0f + kFrame, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST(Bodies, RestingBodiesFallAsleepAndWakeUp) {
    World world;
    Box("ground", {0, 0, 0}, {10, 1, 10});
    Rigidbody* body = AddBody(Ball("ball", {0, 1.0f, 0}, 0.5f));
    // The ball starts touching the ground, whose top is at 0.5, and gets 4 s to fall asleep.
    StepFrames(world, 200);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    world.Step(kFrame);
    // One step at nearly 5 m/s lifts the ball by almost 0.1 m, which a body still asleep would not
    // do.
    EXPECT_GT(body->transform().position().y, 1.0f);
}

// A ball dropped on the ground settles within half a second and sleeps SecondsToSleep later,
// unless its threshold is 0 (one below 0 is refused); asleep, it wakes and falls when the ground under it goes away.
TEST(Bodies, ASettledBodySleepsSoonAndFallsWhenItsGroundGoes) {
    World world;
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    Rigidbody* ball = AddBody(Ball("ball", {0, 1.2f, 0}, 0.5f));
    Rigidbody* restless = AddBody(Ball("restless", {3, 1.2f, 0}, 0.5f));
    restless->SetSleepThreshold(0.0f);
    restless->SetSleepThreshold(-1.0f);  // refused
    EXPECT_EQ(restless->sleepThreshold(), 0.0f);
    // The half second to settle is 25 frames; the 2 extra allow for the cast and the frame in
    // which sleep sets in.
    const int bound = static_cast<int>((0.5f + Rigidbody::SecondsToSleep) / kFrame) + 2;
    int frames = 0;
    // The bound ends the loop for a ball that stays awake, so the test fails with a frame count
    // instead of hanging.
    while (!ball->IsSleeping() && frames < bound) {
        world.Step(kFrame);
        ++frames;
    }
    EXPECT_TRUE(ball->IsSleeping()) << "awake after " << frames << " frames";
    StepFrames(world, 100);
    EXPECT_FALSE(restless->IsSleeping());
    // Ground top at 0.5 plus the ball's radius of 0.5.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
    // Nothing touches the sleeping ball itself, so the loss of its support alone has to wake it.
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    StepFrames(world, 10);
    EXPECT_FALSE(ball->IsSleeping());
    EXPECT_LT(ball->transform().position().y, 0.9f);
}

TEST(Bodies, MakingAKinematicBodyDynamicLetsItFall) {
    World world;
    Rigidbody* hat = AddBody(Ball("snowmanhat", {0, 5, 0}, 0.3f), true);
    StepFrames(world, 10);
    // The body uses gravity, but while kinematic it must not move at all, hence the exact
    // comparison.
    EXPECT_EQ(hat->transform().position(), Vector3(0, 5, 0));
    hat->SetIsKinematic(false);
    StepFrames(world, 10);
    EXPECT_LT(hat->transform().position().y, 4.9f);
}

TEST(Bodies, ExplosionPushesAwayAndFadesWithDistance) {
    World world;
    Rigidbody* near = AddBody(Ball("near", {1, 0, 0}, 0.2f), false, false);
    Rigidbody* far = AddBody(Ball("far", {0, 0, 3}, 0.2f), false, false);
    Rigidbody* outside = AddBody(Ball("outside", {-6, 0, 0}, 0.2f), false, false);
    for (Rigidbody* body : {near, far, outside}) body->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
    // Read without a step, so the change in velocity has to show at once. The push fades linearly
    // to 0 at radius 5, measured to the body's centre: 8 at distance 1, 4 at distance 3, and
    // nothing for the ball at 6.
    EXPECT_NEAR(near->velocity().x, 10.0f * (1 - 1 / 5.0f), 1e-4f);
    EXPECT_NEAR(far->velocity().z, 10.0f * (1 - 3 / 5.0f), 1e-4f);
    EXPECT_EQ(outside->velocity(), Vector3(0.0f));
}

// A pile of balls and boxes, a kinematic sweeper, stepped for a while; returns every pose's bytes.
std::vector<float> RunPile() {
    // Each run gets a world of its own, so nothing is carried over from the run before.
    World world;
    Box("ground", {0, 0, 0}, {20, 1, 20});
    std::vector<Transform*> moving;
    for (int i = 0; i < 24; ++i) {
        // Positions come from the index instead of random numbers, so both runs start alike. Ball
        // 7 lands at x = 2 * 0.37 - 1 = -0.26, y = 1.5 + 4.2 = 5.7 and z = 0.41 - 0.5 = -0.09.
        GameObject* ball = Ball("ball", {(i % 5) * 0.37f - 1, 1.5f + i * 0.6f, (i % 3) * 0.41f - 0.5f}, 0.3f);
        AddBody(ball)->SetVelocity({(i % 4) * 0.5f, 0, -(i % 2) * 0.7f});
        moving.push_back(&ball->transform());
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = Box("crate", {i * 0.8f - 2, 3 + i, 1}, {0.5f, 0.5f, 0.5f});
        // A different tilt for each crate makes them tumble and touch at edges and corners, which
        // tests repeatability harder than flat stacking.
        crate->transform().SetRotation(Quat::Euler(i * 10.0f, i * 25.0f, 0));
        AddBody(crate);
        moving.push_back(&crate->transform());
    }
    GameObject* sweeper = Box("sweeper", {-5, 1, 0}, {0.5f, 1, 6});
    AddBody(sweeper, true);
    sweeper->AddComponent<Mover>()->velocity = {1.5f, 0, 0};
    // In 3 s the sweeper travels 4.5 m, from x = -5 to -0.5, and so reaches the area where the
    // balls come down.
    StepFrames(world, 150);
    std::vector<float> poses;
    for (Transform* t : moving) {
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        // Seven floats for each of the 24 balls and 6 crates, 210 in all. The sweeper is left out,
        // as its path is prescribed.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

TEST(Bodies, TheSameSceneSteppedTwiceGivesBitIdenticalPoses) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    // The byte comparison below reads the first list's length from both, so the lengths must match
    // before it runs.
    ASSERT_EQ(first.size(), second.size());
    // Stricter than comparing floats with a tolerance: a difference in the last bit, or 0.0
    // against -0.0, fails.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace engine::test
