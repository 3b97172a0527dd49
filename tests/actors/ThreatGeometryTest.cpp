#include <string>

#include "actors/Enemy.h"
#include "actors/Shield.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "tests/player/RigFixture.h"

namespace rigtest {
namespace {

// The town's nearest and farthest throw spots from the stand point (a waypoint of the near-left
// area and one of the boss's), and a snowgun shooter firing on its run, closer than any spot:
// the end of a close throw's arc falls steeply onto the head.
struct Spot {
    const char* name;
    engine::Vector3 at;
};
constexpr Spot kSpots[] = {
    {"Nearest", {-6.0f, 0.0f, 9.0f}}, {"Farthest", {8.0f, 0.0f, 30.0f}}, {"ShooterRunningUp", {0.0f, 0.0f, 6.0f}}};

// Where the town's enemies hold the ball: their weapon socket, ahead and right of their body.
constexpr engine::Vector3 kSocket(0.35f, 1.25f, 0.3f);
constexpr int kThrows = 6;  // stray 0 still aims 0 to 0.2 m below the head

class ThreatGeometry : public RigTest, public ::testing::WithParamInterface<Spot> {
protected:
    // A thrower at the spot, facing the player, throwing without scatter.
    Enemy& Thrower() {
        Enemy& enemy = StandingEnemy(*game, GetParam().at);
        enemy.transform().LookAt(engine::Vector3(0.0f, 0.0f, 0.0f));
        engine::GameObject* hand = engine::GameObject::Create("WeaponSocket", &enemy.transform());
        hand->transform().SetLocalPosition(kSocket);
        enemy.m_weaponTransform = &hand->transform();
        enemy.m_snowBall = engine::Resources::Load("Snowballs/EnemySnowball");
        enemy.throwStray = 0.0f;
        return enemy;
    }
    // Each throw flies its arc and its run-on before the next.
    void ThrowAll(Enemy& enemy) {
        for (int i = 0; i < kThrows; ++i) {
            enemy.ThrowEvent();
            Seconds(2.2f);
        }
    }
};

TEST_P(ThreatGeometry, EveryBallAimedAtTheHeadCostsALife) {
    Play();
    game->CurrentRun()->lives = kThrows + 1;
    ThrowAll(Thrower());
    EXPECT_EQ(game->CurrentRun()->lives, 1);
}

// The player holds the controller toward the thrower with the shield up.
TEST_P(ThreatGeometry, TheRaisedShieldBlocksEveryBallAimedAtTheHead) {
    Play();
    game->CurrentRun()->lives = kThrows + 1;
    Enemy& enemy = Thrower();
    const engine::Vector3 toThrower = enemy.m_weaponTransform->position() - Rig()._controller->transform().position();
    script->ControllerPose(NextFrame(), engine::ControllerSlot::Headset, engine::Quat::LookRotation(glm::normalize(toThrower)));
    AppButton(true);
    Frames(1);
    ASSERT_TRUE(Rig().ShieldIsActive());
    int shieldHits = 0;
    Rig()._shield->ShieldHit.Subscribe(this, [&shieldHits](const void*, const engine::EmptyEventArgs&) { ++shieldHits; });
    ThrowAll(enemy);
    EXPECT_EQ(shieldHits, kThrows);
    EXPECT_EQ(game->CurrentRun()->lives, kThrows + 1);
    Rig()._shield->ShieldHit.Unsubscribe(this);
}

INSTANTIATE_TEST_SUITE_P(Town, ThreatGeometry, ::testing::ValuesIn(kSpots),
                         [](const ::testing::TestParamInfo<Spot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rigtest
