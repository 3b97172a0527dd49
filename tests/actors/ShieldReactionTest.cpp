/*
 * Checks how the raised shield's moving part reaches for incoming snowballs and goes back to its
 * resting place. The tests raise the shield through a shared helper, give the reaction a target by
 * a direct trigger call, by assignment or by a real throw, then step the world and measure where
 * the visual stands relative to the ghost that marks its rest. The last test runs the chain from
 * an enemy's throw to the player's lives, with the reaction disabled and then enabled.
 */
#include <glm/geometric.hpp>

#include "actors/Shield.h"
#include "actors/ShieldReaction.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/SphereCollider.h"
#include "tests/player/RigFixture.h"
#include "tests/support/TestNames.h"

namespace rigtest {
namespace {

class ShieldReactionTest : public RigTest {
protected:
    // The level under way with the shield raised.
    ShieldReaction& Raised() {
        Play();
        Rig()._shield->gameObject().SetActive(true);
        auto* reaction = Rig()._shield->GetComponentInChildren<ShieldReaction>();
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a reference does not allow.
        EXPECT_NE(reaction, nullptr);
        return *reaction;
    }
    static engine::Vector3 VisualAt(const ShieldReaction& reaction) { return reaction.shieldVisual->transform().position(); }
    // The ghost serves as the fixed reference: the tests place balls relative to it and take the
    // visual as home when both positions agree.
    static engine::Vector3 RestAt(const ShieldReaction& reaction) { return reaction.shieldGhost->transform().position(); }
    // The flag and the size are set after instantiation, so they override whatever the template
    // gave the ball.
    Snowball& Ball(bool enemyBall, int size, const engine::Vector3& at) {
        const char* path = enemyBall ? "Snowballs/EnemySnowball" : "Snowballs/PlayerSnowball";
        auto* ball = engine::Instantiate<Snowball>(*engine::Resources::Load(path), at, engine::Quat::Identity);
        ball->thrownByEnemy = enemyBall;
        ball->size = size;
        return *ball;
    }
};

struct ReachCase {
    const char* name;
    bool enemyBall;
    int size;
    bool reachedFor;
};

class ShieldReachFor : public ShieldReactionTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ShieldReachFor, OnlySmallEnemyBallsBecomeTheTarget) {
    const ReachCase& c = GetParam();
    ShieldReaction& reaction = Raised();
    Snowball& ball = Ball(c.enemyBall, c.size, RestAt(reaction) + engine::Vector3(0.5f, 0.0f, 0.5f));
    // The trigger handler is called directly, so the target is decided without a physics step and
    // the ball has no time to move.
    reaction.OnTriggerEnter(*ball.GetComponent<engine::SphereCollider>());
    // Comparing the identity test with a bool lets one line cover both outcomes: the target is
    // this very ball, or it is not.
    EXPECT_EQ(reaction.target.get() == &ball.gameObject(), c.reachedFor);
}

INSTANTIATE_TEST_SUITE_P(Shield, ShieldReachFor,
                         ::testing::Values(ReachCase{"SmallEnemyBall", true, 1, true},
                                           ReachCase{"Boulder", true, 2, false},
                                           ReachCase{"PlayerBall", false, 1, false}),
                         test_support::CaseName());

// The expected shares fit 20 times the scaled frame time, capped at 1: 1/60 s gives 1/3, 1/20 s
// gives 1, 0.1 s would give 2 and is held at 1, and 1/60 s at time scale 0.3 gives 0.1.
struct StepCase {
    const char* name;
    float frameTime;
    float timeScale;
    float shareCovered;  // of the way left, in one frame
};

class ShieldStep : public ShieldReactionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ShieldStep, CoversTheShareOfTheWayThatTheFrameTimeGives) {
    const StepCase& c = GetParam();
    ShieldReaction& reaction = Raised();
    engine::GameObject* goal = engine::GameObject::Create("Incoming");
    goal->transform().SetPosition(RestAt(reaction) + engine::Vector3(0.6f, 0.3f, 0.9f));
    reaction.target = goal;
    // The time scale is set through a static call and outlives this case, so it is put back to 1
    // at the end; a failed EXPECT does not skip that reset.
    engine::Time::SetTimeScale(c.timeScale);
    const engine::Vector3 before = VisualAt(reaction);
    world.Step(c.frameTime);
    // The start position is taken before the step, so this is the distance moved over the whole
    // distance there was to go.
    const float covered = glm::distance(before, VisualAt(reaction)) / glm::distance(before, goal->transform().position());
    EXPECT_NEAR(covered, c.shareCovered, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shield, ShieldStep,
                         ::testing::Values(StepCase{"SixtyFramesASecondCoverAThird", 1.0f / 60.0f, 1.0f, 1.0f / 3.0f},
                                           StepCase{"TwentyFramesASecondJumpToTheBall", 1.0f / 20.0f, 1.0f, 1.0f},
                                           StepCase{"SlowerFramesStillStopAtTheBall", 0.1f, 1.0f, 1.0f},
                                           StepCase{"SlowMotionSlowsTheReach", 1.0f / 60.0f, 0.3f, 0.1f},
                                           StepCase{"FrozenTimeHoldsTheShieldStill", 1.0f / 60.0f, 0.0f, 0.0f}),
                         test_support::CaseName());

TEST_F(ShieldReactionTest, TheShieldReturnsToItsRestOnceTheBallIsGone) {
    ShieldReaction& reaction = Raised();
    Snowball& ball = Ball(true, 1, RestAt(reaction) + engine::Vector3(0.6f, 0.0f, 0.6f));
    // A kinematic body is not moved by gravity, so the ball stays at its offset while the shield
    // reaches for it.
    ball.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    reaction.OnTriggerEnter(*ball.GetComponent<engine::SphereCollider>());
    world.Step(1.0f / 60.0f);
    // The ball is about 0.85 m from the rest position, so a frame that covers a third of the way
    // moves the visual about 0.28 m, well over the limit.
    EXPECT_GT(glm::distance(VisualAt(reaction), RestAt(reaction)), 0.1f);
    engine::Destroy(&ball.gameObject());
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    // The target reads as empty once its object has been destroyed, without the test clearing it.
    EXPECT_FALSE(reaction.target);
    EXPECT_NEAR(glm::distance(VisualAt(reaction), RestAt(reaction)), 0.0f, 1e-4f);
}

// A throw from well aside passes beside the shield held still; the shield that reaches for it
// stops it.
TEST_F(ShieldReactionTest, ReachingForABallFromAsideSavesTheLifeItWouldCost) {
    for (const bool reaching : {false, true}) {
        SCOPED_TRACE(reaching ? "reaching" : "held still");
        ShieldReaction& reaction = Raised();
        reaction.SetEnabled(reaching);
        // Both passes run in the same world, so lives are set again and a new thrower is made for
        // each.
        game->CurrentRun()->lives = 5;
        Enemy& enemy = ThrowingEnemyAt(*game, engine::Vector3(10.0f, 0.0f, 6.0f));
        int shieldHits = 0;
        Rig()._shield->ShieldHit.Subscribe(this, [&shieldHits](const void*, const engine::EmptyEventArgs&) { ++shieldHits; });
        enemy.ThrowEvent();
        Seconds(1.5f);
        EXPECT_EQ(shieldHits, reaching ? 1 : 0);
        EXPECT_EQ(game->CurrentRun()->lives, reaching ? 5 : 4);
        // The handler holds a reference to this pass's counter, so it must be gone before the
        // counter leaves scope.
        Rig()._shield->ShieldHit.Unsubscribe(this);
    }
}

}  // namespace
}  // namespace rigtest
