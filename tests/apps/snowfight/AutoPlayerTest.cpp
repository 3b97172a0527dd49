/*
 * Lets the automatic player run the game's rig and checks its choices: whom it throws at, how it
 * leads a moving enemy, when it holds fire, and when it raises the shield. The fixture starts a
 * level and then puts the automatic player in place of the input source, after which the tests set
 * up enemies, walls or presents and let time pass. Shots, hits, lives and surviving objects show
 * what it decided.
 */
#include <memory>

#include "actors/Enemy.h"
#include "actors/Scores.h"
#include "actors/Shield.h"
#include "apps/snowfight/AutoPlayer.h"
#include "content/GunTemplates.h"
#include "content/PickupTemplates.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "tests/player/RigFixture.h"

namespace {

// The real headset rig in the hub tests' scene, played by the AutoPlayer.
class AutoPlayerTest : public rigtest::RigTest {
protected:
    // The player is built from the game's throw settings, so the level must be under way first;
    // once the source is set, the automatic player supplies the input.
    void Start() {
        Play();
        game->CurrentRun()->lives = 5;
        player = std::make_shared<AutoPlayer>(AutoPlayer::ThrowOf(*game));
        engine::Input::SetSource(player);
    }

    // Walkable ground around the player, and an enemy at `from` whose agent runs it to `to`
    // without stopping on the way (the enemy itself stays out of its moves).
    Enemy& Runner(const engine::Vector3& from, const engine::Vector3& to) {
        engine::NavMeshBuildInput ground;
        // The slab is 0.5 m thick and centred 0.25 m below zero, which puts its top at y = 0,
        // where the enemies are placed.
        ground.AddBox(engine::Matrix4x4(1.0f), engine::Vector3(0.0f, -0.25f, 0.0f),
                      engine::Vector3(80.0f, 0.5f, 80.0f), engine::NavMeshArea::Walkable);
        EXPECT_TRUE(engine::NavMesh::Build(ground));
        Enemy& enemy = rigtest::StandingEnemy(*game, from);
        enemy.m_navAgent = enemy.gameObject().AddComponent<engine::NavMeshAgent>();
        enemy.nonShootableNavPoint = true;  // not a target before it runs at full speed
        Frames(1);                          // Start places the agent on the mesh
        EXPECT_TRUE(enemy.m_navAgent->SetDestination(to));
        enemy.m_navAgent->isStopped = false;  // a standing enemy stops its agent when it starts
        // Gives the agent time to get up to speed before the enemy becomes a target.
        Seconds(0.5f);
        enemy.nonShootableNavPoint = false;
        return enemy;
    }

    // Steps frames until the first ball has left the hand, then holds the player's fire (the
    // throw lockout keeps a second throw out of those frames).
    void UntilTheFirstShot() {
        // The limit of 200 frames ends the wait if no shot comes, and the assertion after it then
        // fails with a count of 0.
        for (int frame = 0; frame < 200 && Shots() == 0; ++frame) Frames(1);
        ASSERT_EQ(Shots(), 1);
        Seconds(0.1f);
        game->deactivateFiring = true;
    }

    std::shared_ptr<AutoPlayer> player;
};

TEST_F(AutoPlayerTest, TheFirstThrowGoesToTheNearestClearStandingEnemy) {
    Start();
    game->CurrentRun()->enemiesLeft = 10;
    // The runner is nearer than the enemy to be hit, the hidden one nearer still.
    engine::Ref<Enemy> runner = &Runner(engine::Vector3(2.0f, 0.0f, 10.0f), engine::Vector3(30.0f, 0.0f, 10.0f));
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition(engine::Vector3(0.0f, 1.5f, 6.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4.0f, 3.0f, 0.3f));
    // Seen from the origin, the line to this enemy crosses the wall's depth at x = 0.33, inside
    // its half width of 2 m. The line to the next one crosses at x = -3 and passes beside it, so
    // the enemy 13.4 m away is hit although this one is only 9 m away.
    engine::Ref<Enemy> hidden = &rigtest::StandingEnemy(*game, engine::Vector3(0.5f, 0.0f, 9.0f));
    engine::Ref<Enemy> nearest = &rigtest::StandingEnemy(*game, engine::Vector3(-6.0f, 0.0f, 12.0f));
    engine::Ref<Enemy> far = &rigtest::StandingEnemy(*game, engine::Vector3(3.0f, 0.0f, 20.0f));
    UntilTheFirstShot();
    Seconds(1.5f);
    EXPECT_FALSE(nearest);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(runner);
    EXPECT_TRUE(far);
}

TEST_F(AutoPlayerTest, ARunnerCrossingTheViewIsLedAndHitByTheFirstThrow) {
    Start();
    game->CurrentRun()->enemiesLeft = 10;
    engine::Ref<Enemy> runner = &Runner(engine::Vector3(-10.0f, 0.0f, 14.0f), engine::Vector3(14.0f, 0.0f, 14.0f));
    UntilTheFirstShot();
    Seconds(1.5f);
    // Firing is stopped after the first shot, so this hit and the kill can only come from that one
    // throw.
    EXPECT_EQ(game->CurrentRun()->hits, 1);
    EXPECT_FALSE(runner);
}

TEST_F(AutoPlayerTest, OneLeadThrowKillsAStandingEnemyNearOrFar) {
    Start();
    WaveData& run = *game->CurrentRun();
    // More than the four enemies killed below, so the count does not reach zero during the test.
    run.enemiesLeft = 10;
    const engine::Vector3 places[] = {{0.0f, 0.0f, 6.0f}, {-5.0f, 0.0f, 14.0f}, {9.0f, 0.0f, 22.0f},
                                      {-3.0f, 0.0f, 32.0f}};
    int thrown = 0;
    // The enemies appear one at a time, each after the one before should be dead. Shots and hits
    // must both equal the number placed so far, so a single miss fails the test at that distance,
    // from 6 m to about 32 m.
    for (const engine::Vector3& at : places) {
        SCOPED_TRACE(at.z);
        engine::Ref<Enemy> enemy = &rigtest::StandingEnemy(*game, at);
        Seconds(2.0f);
        ++thrown;
        EXPECT_FALSE(enemy);
        EXPECT_EQ(run.shotsfired, thrown);
        EXPECT_EQ(run.hits, thrown);
    }
}

TEST_F(AutoPlayerTest, AnEnemyHeldOutOfTheFightIsNotThrownAt) {
    Start();
    Enemy& enemy = rigtest::StandingEnemy(*game, engine::Vector3(2.0f, 0.0f, 12.0f));
    enemy.nonShootableNavPoint = true;
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 0);
    // The same enemy in the same place is thrown at once the flag is cleared, which shows that the
    // flag alone held the fire.
    enemy.nonShootableNavPoint = false;
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(AutoPlayerTest, NoBallIsThrownAtAWallInTheWay) {
    Start();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition(engine::Vector3(0.0f, 1.5f, 7.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4.0f, 3.0f, 0.3f));
    // From the origin the line to this enemy crosses the wall at x = 0.25, well inside its 4 m
    // width.
    rigtest::StandingEnemy(*game, engine::Vector3(0.5f, 0.0f, 14.0f));
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 0);
    engine::Destroy(wall);
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(game->CurrentRun()->hits, 1);
}

TEST_F(AutoPlayerTest, TheShieldGoesUpAgainstAnIncomingBallAndDownAfterIt) {
    Start();
    Enemy& enemy = rigtest::ThrowingEnemy(*game, 40.0f, 1.5f);
    enemy.nonShootableNavPoint = true;  // keeps the player's hands free for the shield
    int shieldHits = 0;
    Rig()._shield->ShieldHit.Subscribe(this, [&shieldHits](const void*, const engine::EmptyEventArgs&) { ++shieldHits; });
    enemy.ThrowEvent();
    // The shield is sampled at 0.8 s, while the ball is still on its way, and at 1.8 s, after the
    // block. Both must find it lowered, so raising it early or leaving it up fails the test.
    Seconds(0.8f);
    EXPECT_FALSE(Rig().ShieldIsActive());
    Seconds(0.8f);
    EXPECT_EQ(shieldHits, 1);
    EXPECT_EQ(game->CurrentRun()->lives, 5);
    Seconds(0.2f);
    EXPECT_FALSE(Rig().ShieldIsActive());
    Rig()._shield->ShieldHit.Unsubscribe(this);
}

TEST_F(AutoPlayerTest, ABoulderAimedAtTheHeadIsShotDownBallByBall) {
    Start();
    Enemy& enemy = rigtest::ThrowingEnemy(*game, 20.0f, 1.5f);
    enemy.m_snowBall = engine::Resources::Load("Snowballs/SantaBoulder");
    enemy.nonShootableNavPoint = true;  // the boulder is the only target
    enemy.ThrowEvent();
    Seconds(2.5f);
    // One ball is not enough for a boulder, so at least two shots must have been fired.
    EXPECT_GE(Shots(), 2);
    EXPECT_EQ(game->CurrentRun()->lives, 5);
    // A boulder breaks through a raised shield and costs a life, so shooting it down is the
    // defence expected here.
    EXPECT_FALSE(Rig().ShieldIsActive());
    EXPECT_TRUE(engine::FindObjectsOfType<Snowball>().empty());
}

// The same rig holding the levels' real guns.
class ArmedAutoPlayerTest : public AutoPlayerTest {
protected:
    // The constructor runs before the test body, so the templates are registered by the time a
    // test asks for a gun or a present.
    ArmedAutoPlayerTest() {
        GunTemplates::Register();
        PickupTemplates::Register();
    }
};

TEST_F(ArmedAutoPlayerTest, TheIceRayFindsTheHeadOfAnEnemyBehindALowWall) {
    Start();
    game->CurrentRun()->enemiesLeft = 10;
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    // Centred at 0.6 m and 1.2 m high, the wall reaches from the ground to 1.2 m and leaves the
    // upper part of the enemy in view.
    wall->transform().SetPosition(engine::Vector3(0.0f, 0.6f, 7.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4.0f, 1.2f, 0.3f));
    game->NewIcegun();
    engine::Ref<Enemy> enemy = &rigtest::StandingEnemy(*game, engine::Vector3(0.5f, 0.0f, 12.0f));
    Seconds(2.0f);
    EXPECT_GE(game->CurrentRun()->hits, 1);
    EXPECT_FALSE(enemy);
}

TEST_F(ArmedAutoPlayerTest, RocketsAreNotSpentOnPresentsThatOnlyABallClaims) {
    Start();
    engine::Ref<Scores> present = engine::Instantiate<Scores>(*engine::Resources::Load("Presents/Big"), engine::Vector3(0.0f, 2.0f, 6.0f),
                                                engine::Quat::Identity);
    game->NewRocketgun();
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 0);
    // With the rocket gun dropped, the same present is thrown at, so the weapon and not the target
    // was the reason for holding fire.
    Rig().DropAllWeapons();
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(present) << "claimed by the glove's ball";
}

}  // namespace
