#include "actors/Enemy.h"
#include "actors/Shield.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/player/RigFixture.h"

namespace rigtest {
namespace {

using ThrowAtEnemy = RigTest;

// A thrower that stands where it was put, with the body of the town's enemies.
Enemy& StandingEnemy(Game& game, const engine::Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create("Thrower", game.spawnManager->spawnParentEnemies.get());
    object->transform().SetPosition(at);
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(engine::Vector3(0.0f, 1.0f, 0.0f));
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    auto* enemy = object->AddComponent<Enemy>();
    enemy->isStationary = true;
    enemy->SetTimeBeforeFirstAction(1000.0f);
    return *enemy;
}

// A standing thrower 10 m ahead of the player, with a weapon socket and no scatter.
Enemy& ThrowingEnemy(Game& game) {
    Enemy& enemy = StandingEnemy(game, engine::Vector3(0.0f, 0.0f, 10.0f));
    engine::GameObject* hand = engine::GameObject::Create("WeaponSocket", &enemy.transform());
    hand->transform().SetLocalPosition(engine::Vector3(0.3f, 1.4f, 0.0f));
    enemy.m_weaponTransform = &hand->transform();
    enemy.m_snowBall = engine::Resources::Load("Snowballs/EnemySnowball");
    enemy.throwStray = 0.0f;
    enemy.throwDuration = 1.0f;
    return enemy;
}

TEST_F(ThrowAtEnemy, AClickAimedAtAStandingEnemyThrowsABallThatFliesOnThePhysicsAndKillsIt) {
    Play();
    WaveData& run = *game->CurrentRun();
    run.enemiesLeft = 2;
    engine::Ref<Enemy> enemy = &StandingEnemy(*game, engine::Vector3(0.2f, 0.0f, 12.0f));
    // Aim a little above the enemy's middle: the ball drops about 0.9 m on its way.
    script->ControllerPose(NextFrame(), engine::ControllerSlot::Headset, engine::Quat::Euler(-4.0f, 0.0f, 0.0f));
    Frames(1);
    Click();
    Seconds(0.1f);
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
    EXPECT_EQ(game->guiManager->lastHit(), HudHitDirection::Center);
}

TEST_F(ThrowAtEnemy, TheRaisedShieldCatchesAnEnemyBall) {
    Play();
    game->CurrentRun()->lives = 5;
    Enemy& enemy = ThrowingEnemy(*game);
    int shieldHits = 0;
    Rig()._shield->ShieldHit.Subscribe(this, [&shieldHits](const void*, const engine::EmptyEventArgs&) { ++shieldHits; });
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
