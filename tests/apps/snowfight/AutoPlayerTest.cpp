#include <memory>

#include "actors/Enemy.h"
#include "actors/NavigationPoint.h"
#include "actors/Shield.h"
#include "apps/snowfight/AutoPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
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

    // A thrower with the town's body that stands where it is put and does not throw by itself.
    Enemy& StandingEnemy(const engine::Vector3& at) {
        engine::GameObject* object =
            engine::GameObject::Create("Target", game->spawnManager->spawnParentEnemies.get());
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
        engine::Ref<Enemy> enemy = &StandingEnemy(at);
        Seconds(2.0f);
        ++thrown;
        EXPECT_FALSE(enemy);
        EXPECT_EQ(run.shotsfired, thrown);
        EXPECT_EQ(run.hits, thrown);
    }
}

TEST_F(AutoPlayerTest, AnEnemyHeldOutOfTheFightIsNotThrownAt) {
    Start();
    Enemy& enemy = StandingEnemy(engine::Vector3(2.0f, 0.0f, 12.0f));
    enemy.nonShootableNavPoint = true;
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 0);
    enemy.nonShootableNavPoint = false;
    Seconds(2.0f);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(AutoPlayerTest, TheShieldGoesUpAgainstAnIncomingBallAndDownAfterIt) {
    Start();
    Enemy& enemy = StandingEnemy(engine::Vector3(0.0f, 0.0f, 40.0f));
    enemy.nonShootableNavPoint = true;  // keeps the player's hands free for the shield
    engine::GameObject* hand = engine::GameObject::Create("WeaponSocket", &enemy.transform());
    hand->transform().SetLocalPosition(engine::Vector3(0.3f, 1.4f, 0.0f));
    enemy.m_weaponTransform = &hand->transform();
    enemy.m_snowBall = engine::Resources::Load("Snowballs/EnemySnowball");
    enemy.throwStray = 0.0f;
    enemy.throwDuration = 1.5f;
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
