/*
 * Follows an enemy snowball along its scripted arc, from launch to the end of its life, one fixed
 * step at a time. A small helper builds a world, two end points and a launched ball; the tests
 * then count steps and compare the ball's position, timer, collider state and size with values
 * worked out from the duration and height.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Snowball.h"
#include "content/SnowballTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;  // one frame is one physics step

// An enemy ball launched from (0, 2, 0) at a target 10 m ahead; no hub, so it follows the
// player-ball contact rules but flies the scripted arc.
struct Arc {
    engine::World world;
    engine::Ref<Snowball> ball;
    engine::Transform* source = nullptr;
    engine::Transform* target = nullptr;

    explicit Arc(float duration, float height = 2.0f) {
        // The templates must be registered before the ball is loaded by its path below.
        SnowballTemplates::Register();
        source = &engine::GameObject::Create("Hand")->transform();
        source->SetPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
        target = &engine::GameObject::Create("Target")->transform();
        target->SetPosition(engine::Vector3(0.0f, 1.5f, 10.0f));
        ball = engine::Instantiate<Snowball>(*engine::Resources::Load("Snowballs/EnemySnowball"), source->position(),
                                             engine::Quat::Identity);
        ball->Parable(nullptr, source, target, 0.0f, duration, height);
    }
    bool ColliderOn() const { return ball->GetComponent<engine::SphereCollider>()->enabled(); }
    void Step() { world.Step(kStep); }
};

TEST(SnowballArc, TheColliderComesOnInTheStepThatPassesAQuarterOfTheDuration) {
    Arc arc(1.0f);
    EXPECT_FALSE(arc.ColliderOn());
    int onAt = 0;
    // The loop ends at the first step that finds the collider on; the limit of 20 steps, 0.4 s,
    // leaves onAt at 0 if that does not happen.
    for (int step = 1; step <= 20 && onAt == 0; ++step) {
        arc.Step();
        if (arc.ColliderOn()) onAt = step;
    }
    // Twelve steps make 0.24 s, still short of the quarter at 0.25 s; the thirteenth reaches 0.26
    // s.
    EXPECT_EQ(onAt, 13);
    EXPECT_NEAR(arc.ball->m_timer, 0.26f, 1e-4f);
}

TEST(SnowballArc, StartsStillAtTheSourceAndPeaksAtHalfTimeAboveTheStraightLine) {
    Arc arc(1.0f, 2.0f);
    arc.Step();
    // The first step places the ball at time 0, so step n places it at (n - 1) * 0.02 s.
    EXPECT_EQ(arc.ball->transform().position(), arc.source->position());
    EXPECT_EQ(arc.ball->m_velocity, engine::Vector3(0.0f));
    // The ball aims at a point up to 0.2 m below the target, so the straight line is drawn to that
    // stored point and not to the target itself.
    const engine::Vector3 aim = arc.ball->m_offsetPos;
    EXPECT_LE(aim.y, arc.target->position().y);
    EXPECT_GE(aim.y, arc.target->position().y - 0.2f);
    for (int step = 2; step <= 26; ++step) arc.Step();  // the 26th step places it at t = 0.5
    const engine::Vector3 middle = (arc.source->position() + aim) * 0.5f;
    EXPECT_NEAR(arc.ball->transform().position().y - middle.y, 2.0f, 1e-3f);
    EXPECT_NEAR(arc.ball->transform().position().z, middle.z, 1e-3f);
}

TEST(SnowballArc, ABallThatMeetsNothingBreaksAboutTwiceItsDurationAfterLaunch) {
    Arc arc(1.0f);
    int steps = 0;
    // The reference turns false when the ball is destroyed; the limit of 200 steps, 4 s, keeps a
    // ball that lives on from hanging the test.
    while (arc.ball && steps < 200) {
        arc.Step();
        ++steps;
    }
    EXPECT_FALSE(arc.ball);
    // Two seconds are 100 steps, and the tolerance allows two steps either way.
    EXPECT_NEAR(steps * kStep, 2.0f, 0.05f);
}

TEST(SnowballArc, ABoulderSurvivesItsEndDamageAndStaysWhereItStopped) {
    Arc arc(0.5f);
    arc.ball->size = 2;
    // Sixty steps make 1.2 s, past twice the 0.5 s duration, when a ball of size 1 would be gone.
    for (int step = 0; step < 60; ++step) arc.Step();
    ASSERT_TRUE(arc.ball);
    EXPECT_EQ(arc.ball->size, 1);
    const engine::Vector3 resting = arc.ball->transform().position();
    for (int step = 0; step < 10; ++step) arc.Step();
    EXPECT_EQ(arc.ball->transform().position(), resting);
    EXPECT_TRUE(arc.ColliderOn());
}

TEST(SnowballArc, AZeroDurationLeavesTheBallWhereItWasWithItsColliderOffUntilItsLifetimeEnds) {
    Arc arc(0.0f);
    const engine::Vector3 start = arc.ball->transform().position();
    // After 100 steps, 2 s, the ball must still exist, so a zero duration does not count as an arc
    // already finished.
    for (int step = 0; step < 100; ++step) arc.Step();
    ASSERT_TRUE(arc.ball);
    EXPECT_EQ(arc.ball->transform().position(), start);
    EXPECT_FALSE(arc.ColliderOn());
    while (arc.ball && arc.world.clock().time < 11.0f) arc.Step();
    EXPECT_FALSE(arc.ball);
    EXPECT_NEAR(arc.world.clock().time, Snowball::kLifetime, 0.05f);
}

}  // namespace
