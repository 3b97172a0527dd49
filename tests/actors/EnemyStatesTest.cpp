#include <gtest/gtest.h>

#include <optional>

#include "EnemyWorld.h"
#include "engine/core/World.h"
#include "tests/support/TestNames.h"

namespace enemytest {
namespace {

using State = Enemy::EnemyState;
enum class Kind { Plain, Santa, Soldier, Stationary };

struct Decision {
    const char* name;
    State from;
    Kind kind;
    float crouchTime;
    float standTime;
    std::optional<int> coin;  // the Stand decision's draw
    State to;
    const char* delayedCall;  // the call now pending, or null
};

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() { BuildGround(); }

    // An enemy of an area with three waypoints, heading for the first, before its start.
    Enemy& AreaEnemy(Kind kind) {
        NavigationArea& area = CreateArea("Area", {{0, 0, 0}, {6, 0, 0}, {0, 0, 6}});
        Enemy& enemy = CreateEnemy();
        enemy.isSanta = kind == Kind::Santa;
        enemy.isGingerbreadSoldier = kind == Kind::Soldier;
        enemy.isStationary = kind == Kind::Stationary;
        enemy.navPoints = area.navPoints;
        enemy.navDestination = area.navPoints->front();
        return enemy;
    }

    engine::World world;
};

class EnemyDecisionTest : public EnemyTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(EnemyDecisionTest, TakesItsNextStateAndSchedulesItsCall) {
    const Decision& d = GetParam();
    Enemy& enemy = AreaEnemy(d.kind);
    enemy.crouchTime = d.crouchTime;
    enemy.standTime = d.standTime;
    enemy.m_state = d.from;
    if (d.coin) SeedCoin(*d.coin);

    enemy.UpdateStates();

    EXPECT_EQ(enemy.m_state, d.to);
    EXPECT_EQ(enemy.IsInvoking("UpdateStates"), d.delayedCall == std::string("UpdateStates"));
    EXPECT_EQ(enemy.IsInvoking("Teleport"), d.delayedCall == std::string("Teleport"));
}

const char* kUpdate = "UpdateStates";
const char* kNone = "";

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyDecisionTest,
    ::testing::Values(
        Decision{"CrouchStands", State::Crouch, Kind::Plain, 3, 3, {}, State::Stand, kUpdate},
        Decision{"StandRuns", State::Stand, Kind::Plain, 3, 3, 1, State::Run, kNone},
        Decision{"StandCrouches", State::Stand, Kind::Plain, 3, 3, 0, State::Crouch, kUpdate},
        Decision{"RunStands", State::Run, Kind::Plain, 3, 3, {}, State::Stand, kUpdate},
        Decision{"SoldierRunsOn", State::Run, Kind::Soldier, 3, 3, {}, State::Run, kNone},
        Decision{"StationaryStandsInsteadOfRunning", State::Stand, Kind::Stationary, 3, 3, 1, State::Stand, kUpdate},
        Decision{"StationaryCrouches", State::Stand, Kind::Stationary, 3, 3, 0, State::Crouch, kUpdate},
        Decision{"ZeroStandTimePassesIntoARun", State::Crouch, Kind::Plain, 3, 0, 1, State::Run, kNone},
        Decision{"ZeroStandTimePassesIntoACrouch", State::Crouch, Kind::Plain, 3, 0, 0, State::Crouch, kUpdate},
        Decision{"ZeroCrouchTimeStandsAgain", State::Stand, Kind::Plain, 0, 3, 0, State::Stand, kUpdate},
        Decision{"SantaAlwaysStands", State::Crouch, Kind::Santa, 3, 3, {}, State::Stand, kNone},
        Decision{"DeadStaysDead", State::Dead, Kind::Plain, 3, 3, {}, State::Dead, kNone}),
    test_support::CaseName());

TEST_F(EnemyTest, SantaWithSnowgunTeleportsAfterItsStand) {
    Enemy& santa = AreaEnemy(Kind::Santa);
    santa.m_weaponState = Enemy::WeaponState::Snowgun;
    santa.UpdateStates();
    EXPECT_EQ(santa.m_state, State::Stand);
    EXPECT_TRUE(santa.IsInvoking("Teleport"));
    EXPECT_FALSE(santa.IsInvoking("UpdateStates"));
}

// Decisions that would repeat for ever (a stationary soldier; stationary with both times 0; a
// boss with stand time 0) make one immediate repeat a frame and go on in the next frames.
TEST_F(EnemyTest, EndlessRepeatsWaitForTheNextFrame) {
    Enemy& soldier = AreaEnemy(Kind::Soldier);
    soldier.isStationary = true;
    Enemy& still = AreaEnemy(Kind::Stationary);
    still.standTime = 0.0f;
    still.crouchTime = 0.0f;
    Enemy& santa = AreaEnemy(Kind::Santa);
    santa.standTime = 0.0f;
    santa.canSwitchWeapons = true;
    for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
    EXPECT_EQ(soldier.m_state, State::Run);
    EXPECT_EQ(santa.m_state, State::Stand);
    EXPECT_NE(still.m_state, State::Dead);
}

TEST_F(EnemyTest, RunWithNowhereElseToGoStands) {
    Enemy& enemy = CreateEnemy();
    NavigationArea& single = CreateArea("Single", {{0, 0, 0}});
    enemy.navPoints = single.navPoints;
    enemy.navDestination = single.navPoints->front();
    enemy.m_state = State::Stand;
    SeedCoin(1);
    enemy.UpdateStates();
    EXPECT_EQ(enemy.m_state, State::Stand);
    EXPECT_TRUE(enemy.navPointsAvailable.empty());
    EXPECT_EQ(enemy.navDestination.get(), single.navPoints->front().get());
}

TEST_F(EnemyTest, RunNeverPicksTheCurrentWaypoint) {
    Enemy& enemy = AreaEnemy(Kind::Plain);
    Enemy& other = AreaEnemy(Kind::Plain);
    other.navPoints = enemy.navPoints;
    for (int run = 0; run < 40; ++run) {
        const NavigationPoint* current = enemy.navDestination.get();
        enemy.m_state = State::Stand;
        SeedCoin(1);
        enemy.UpdateStates();
        ASSERT_EQ(enemy.m_state, State::Run);
        EXPECT_NE(enemy.navDestination.get(), current);
        EXPECT_EQ(enemy.navPointsAvailable.size(), 2u);
    }
    EXPECT_TRUE(other.navPointsAvailable.empty()) << "each enemy keeps its own scratch list";
}

struct Arrival {
    const char* name;
    Kind kind;
    float distance;
    bool decides;
};

class EnemyArrivalTest : public EnemyTest, public ::testing::WithParamInterface<Arrival> {};

// The agent is held still (speed 0) at `distance` from its goal: a run ends there or not.
TEST_P(EnemyArrivalTest, RunEndsWithinItsArrivalDistance) {
    const Arrival& a = GetParam();
    Enemy& enemy = AreaEnemy(a.kind);
    world.Step(0.02f);
    enemy.m_state = State::Run;
    enemy.runTowardsPlayer = false;
    engine::NavMeshAgent& agent = *enemy.m_navAgent;
    agent.speed = 0.0f;
    agent.isStopped = false;
    agent.SetDestination(enemy.transform().position() + engine::Vector3(a.distance, 0.0f, 0.0f));
    world.Step(0.02f);
    const bool decided = a.kind == Kind::Soldier ? enemy.runTowardsPlayer : enemy.m_state == State::Stand;
    EXPECT_EQ(decided, a.decides);
    EXPECT_EQ(enemy.m_anim->GetFloat("Blend"), 0.0f) << "an agent of speed 0 blends as standing";
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyArrivalTest,
                         ::testing::Values(Arrival{"PlainNear", Kind::Plain, 0.9f, true},
                                           Arrival{"PlainFar", Kind::Plain, 1.2f, false},
                                           Arrival{"SoldierNear", Kind::Soldier, 1.9f, true},
                                           Arrival{"SoldierFar", Kind::Soldier, 2.3f, false}),
                         test_support::CaseName());

TEST_F(EnemyTest, HeadIsTheLastNodeNamedHead) {
    engine::GameObject* root = engine::GameObject::Create("Body");
    engine::GameObject* first = engine::GameObject::Create("HeadTop", &root->transform());
    engine::GameObject* last = engine::GameObject::Create("mixamo:head", &first->transform());
    EXPECT_EQ(Enemy::FindHead(*root), &last->transform());
    EXPECT_EQ(Enemy::FindHead(*engine::GameObject::Create("Faceless")), nullptr);
}

}  // namespace
}  // namespace enemytest
