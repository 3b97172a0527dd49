#include <memory>

#include "actors/Enemy.h"
#include "actors/Shield.h"
#include "apps/snowfight/AutoPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "tests/player/RigFixture.h"

namespace {

// The real headset rig in the hub tests' scene, played by the AutoPlayer.
class AutoPlayerTest : public rigtest::RigTest {
protected:
    void Start() {
        Play();
        game->CurrentRun()->lives = 5;
        player = std::make_shared<AutoPlayer>(AutoPlayer::ThrowOf(*game));
        engine::Input::SetSource(player);
    }

    std::shared_ptr<AutoPlayer> player;
};

TEST_F(AutoPlayerTest, OneLeadThrowKillsAStandingEnemyNearOrFar) {
    Start();
    WaveData& run = *game->CurrentRun();
    run.enemiesLeft = 10;
    const engine::Vector3 places[] = {{0.0f, 0.0f, 6.0f}, {-5.0f, 0.0f, 14.0f}, {9.0f, 0.0f, 22.0f},
                                      {-3.0f, 0.0f, 32.0f}};
    int thrown = 0;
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
    enemy.nonShootableNavPoint = false;
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(AutoPlayerTest, NoBallIsThrownAtAWallInTheWay) {
    Start();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition(engine::Vector3(0.0f, 1.5f, 7.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4.0f, 3.0f, 0.3f));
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
    Seconds(0.8f);
    EXPECT_FALSE(Rig().ShieldIsActive());
    Seconds(0.8f);
    EXPECT_EQ(shieldHits, 1);
    EXPECT_EQ(game->CurrentRun()->lives, 5);
    Seconds(0.2f);
    EXPECT_FALSE(Rig().ShieldIsActive());
    Rig()._shield->ShieldHit.Unsubscribe(this);
}

}  // namespace
