/*
 * Plays whole throws in both directions through the running simulation: the player's click to an
 * enemy's death, and an enemy's throw to the player's head or shield. Input or a throw starts the
 * chain, simulated time passes, and the run's counters and the remaining balls show how it ended.
 */
#include "actors/Enemy.h"
#include "actors/Shield.h"
#include "engine/math/Quaternions.h"
#include "engine/ui/Image.h"
#include "tests/player/RigFixture.h"

namespace rigtest {
namespace {

using ThrowAtEnemy = RigTest;

TEST_F(ThrowAtEnemy, AClickAimedAtAStandingEnemyThrowsABallThatFliesOnThePhysicsAndKillsIt) {
    Play();
    WaveData& run = *game->CurrentRun();
    run.enemiesLeft = 2;
    engine::Ref<Enemy> enemy = &StandingEnemy(*game, engine::Vector3(0.2f, 0.0f, 12.0f));
    // Aim a little above the enemy's middle: the ball drops about 0.9 m on its way.
    script->ControllerPose(NextFrame(), engine::ControllerSlot::Headset, engine::Quat::Euler(-4.0f, 0.0f, 0.0f));
    // The scripted pose belongs to the next frame, so that frame must run before the click for the
    // throw to use the new aim.
    Frames(1);
    Click();
    Seconds(0.1f);
    // An ASSERT, because the next line takes the first element and would read past the end of an
    // empty list.
    ASSERT_EQ(Balls(), 1);
    engine::Ref<Snowball> ball = engine::FindObjectsOfType<Snowball>()[0];
    const float launchedAt = ball->transform().position().z;
    Frames(5);
    ASSERT_TRUE(ball);
    EXPECT_GT(ball->transform().position().z, launchedAt + 2.0f);  // moved by the simulation
    Seconds(1.0f);

    EXPECT_FALSE(ball);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(run.shotsfired, 1);
    EXPECT_EQ(run.hits, 1);
    EXPECT_EQ(run.enemiesLeft, 1);
}

TEST_F(ThrowAtEnemy, AnEnemyThrowAimedAtThePlayerReachesTheHeadAndCostsALife) {
    Play();
    game->CurrentRun()->lives = 5;
    Enemy& enemy = ThrowingEnemy(*game);
    enemy.ThrowEvent();
    ASSERT_EQ(Balls(), 1);
    EXPECT_TRUE(engine::FindObjectsOfType<Snowball>()[0]->thrownByEnemy);
    Seconds(1.2f);
    EXPECT_EQ(game->CurrentRun()->lives, 4);
    EXPECT_TRUE(Rig().hudHitImages[0]->gameObject().activeSelf()) << "the centre's hit image was lit";
}

TEST_F(ThrowAtEnemy, TheRaisedShieldCatchesAnEnemyBall) {
    Play();
    game->CurrentRun()->lives = 5;
    Enemy& enemy = ThrowingEnemy(*game);
    int shieldHits = 0;
    Rig()._shield->ShieldHit.Subscribe(this, [&shieldHits](const void*, const engine::EmptyEventArgs&) { ++shieldHits; });
    // The button gets a frame to take effect before the enemy throws, so the shield is up for the
    // whole flight.
    AppButton(true);
    Frames(1);
    enemy.ThrowEvent();
    Seconds(1.5f);
    EXPECT_EQ(shieldHits, 1);
    EXPECT_EQ(game->CurrentRun()->lives, 5);
    EXPECT_EQ(Balls(), 0);
    Rig()._shield->ShieldHit.Unsubscribe(this);
}

}  // namespace
}  // namespace rigtest
