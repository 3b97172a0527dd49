#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnemyWorld.h"
#include "content/EnemyTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/time/Time.h"
#include "tests/game/HubFixture.h"
#include "tests/support/TestNames.h"
#include "ui/SuperMessage.h"

namespace enemytest {
namespace {

// A level run under way with the town's enemy templates on flat ground.
class EnemyCombat : public hubtest::HubTest {
protected:
    EnemyCombat() { EnemyTemplates::Register(); }

    void SetUp() override {
        Load({.checkpoints = 1});
        BuildGround();  // after the load, which replaces the scene's navigation mesh
        Frames(1);
        game->gameState = GameState::Game;
        Run().enemiesLeft = 10;
        game->checkpoints->GetChild(0)->SetPosition(engine::Vector3(0.0f, 1.7f, 0.0f));
        Rig().camera->transform().SetPositionAndRotation(engine::Vector3(0.0f, 1.7f, 0.0f), engine::Quat::Identity);
    }

    WaveData& Run() const { return *game->CurrentRun(); }

    // An enemy of the kind under the enemy parent, before its start.
    Enemy& Create(const std::string& kind, const engine::Vector3& at = engine::Vector3(0.0f, 0.0f, 10.0f)) {
        return *engine::Instantiate<Enemy>(*engine::Resources::Load("Enemies/" + kind), at, engine::Quat::Identity,
                                           game->spawnManager->spawnParentEnemies.get());
    }

    // The same after its first frame.
    Enemy& Spawn(const std::string& kind, const engine::Vector3& at = engine::Vector3(0.0f, 0.0f, 10.0f)) {
        Enemy& enemy = Create(kind, at);
        Frames(1);
        return enemy;
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const SuperMessage* message : game->guiManager->ShowingSuperMessages()) texts.push_back(message->text);
        return texts;
    }

    static int Count(const std::string& name) {
        int count = 0;
        for (const auto& object : engine::World::Current().objects()) {
            if (object && object->activeInHierarchy() && object->name() == name) ++count;
        }
        return count;
    }

    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    int LevelCompletes() const {
        int count = 0;
        for (const std::string& name : analytics->Names()) count += name == "LevelComplete";
        return count;
    }
};

struct Damage {
    const char* name;
    const char* kind;
    int health;  // 0: the template's
    int score;   // 0: the template's
    float multiplier;
    int damage;
    int hitsInOneFrame;
    int frames;  // frames with that many hits
    bool dead;
    int healthLeft;  // when alive
    int runScore;
    std::vector<std::string> messages;
    int peeled;
    int looseHelmets;
};

class EnemyDamage : public EnemyCombat, public ::testing::WithParamInterface<Damage> {};

TEST_P(EnemyDamage, TakesHealthPartsAndHelmetAndScoresItsDeath) {
    const Damage& d = GetParam();
    engine::Ref<Enemy> enemy = &Spawn(d.kind);
    if (d.health) enemy->m_health = d.health;
    if (d.score) enemy->score = d.score;
    Run().killStreakMultiplier = d.multiplier;
    const int enemiesLeft = Run().enemiesLeft;
    std::vector<engine::Ref<engine::GameObject>> parts = enemy->healthStates;

    for (int frame = 0; frame < d.frames; ++frame) {
        for (int hit = 0; hit < d.hitsInOneFrame; ++hit) enemy->Hit(d.damage, engine::Vector3(0.0f), engine::Vector3(0.0f));
        Frames(1);
    }

    EXPECT_EQ(!enemy, d.dead);
    if (!d.dead) {
        EXPECT_EQ(enemy->m_health, d.healthLeft);
    }
    EXPECT_EQ(Run().enemiesLeft, enemiesLeft - (d.dead ? 1 : 0));
    EXPECT_EQ(Run().score, d.runScore);
    EXPECT_EQ(Messages(), d.messages);
    for (std::size_t i = 0; i < parts.size() && !d.dead; ++i) {
        EXPECT_EQ(!parts[i]->activeSelf(), static_cast<int>(i) < d.peeled) << "part " << i;
    }
    EXPECT_EQ(Count("EnemyHelmetLoose(Clone)"), d.looseHelmets);
    EXPECT_EQ(Count("PeelOff(Clone)"), d.peeled);
    EXPECT_EQ(Count("Ragdoll(Clone)"), d.dead ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyDamage,
    ::testing::Values(
        Damage{"OneBallKillsADefaultEnemy", "Thrower", 0, 0, 1.0f, 500, 1, 1, true, 0, 500, {"500"}, 0, 0},
        Damage{"KillScoresTimesTheMultiplierTruncated", "Thrower", 0, 333, 1.5f, 500, 1, 1, true, 0, 499, {"333"}, 0, 0},
        Damage{"ASmallHitOnlyTakesHealth", "Thrower", 0, 0, 1.0f, 40, 1, 1, false, 60, 0, {}, 0, 0},
        Damage{"HealthExactlyZeroKills", "Thrower", 0, 0, 1.0f, 50, 1, 2, true, 0, 500, {"500"}, 0, 0},
        Damage{"HelmetFliesOffAndTheSameBallKills", "Helmeted", 0, 0, 1.0f, 500, 1, 1, true, 0, 900,
               {"200", "700"}, 0, 1},
        Damage{"HelmetFliesOffOnlyOnce", "Helmeted", 1000, 0, 1.0f, 100, 1, 2, false, 800, 200, {"200"}, 0, 1},
        Damage{"SecondBallInTheKillingFrameChangesNothing", "Helmeted", 0, 0, 1.0f, 500, 2, 1, true, 0, 900,
               {"200", "700"}, 0, 1},
        Damage{"OnePartPeelsPerHitInOrder", "Peelable", 0, 0, 1.0f, 500, 1, 2, false, 500, 0, {}, 2, 0},
        Damage{"TheThirdPeelKills", "Peelable", 0, 0, 1.0f, 500, 1, 3, true, 0, 1000, {"1000"}, 3, 0},
        Damage{"TwoHitsInOneFramePeelTwoParts", "Peelable", 0, 0, 1.0f, 100, 2, 1, false, 1300, 0, {}, 2, 0}),
    test_support::CaseName());

TEST_F(EnemyCombat, AKilledEnemyLeavesTheEnemyParentAtOnce) {
    Enemy& enemy = Spawn("Thrower");
    ASSERT_EQ(game->spawnManager->spawnParentEnemies->childCount(), 1);
    enemy.Die();
    EXPECT_EQ(game->spawnManager->spawnParentEnemies->childCount(), 0);
    EXPECT_EQ(enemy.m_state, Enemy::EnemyState::Dead);
}

TEST_F(EnemyCombat, AKillAfterTheGameIsOverCountsNothing) {
    engine::Ref<Enemy> enemy = &Spawn("Thrower");
    game->gameState = GameState::GameOver;
    enemy->Die();
    Frames(1);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(Run().enemiesLeft, 10);
    EXPECT_EQ(Run().score, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(EnemyCombat, TheBossHealthBarFollowsItsHealth) {
    Enemy& boss = Spawn("SantaBoss");
    ASSERT_TRUE(boss.healthBarSlider);
    EXPECT_FLOAT_EQ(boss.healthBarSlider->value(), 1.0f);
    boss.Hit(boss.m_startHealth / 4, engine::Vector3(0.0f), engine::Vector3(0.0f));
    EXPECT_FLOAT_EQ(boss.healthBarSlider->value(), 0.75f);
}

// Freezing: the ice gun's ray.

int freezeEffects = 0;
int shatterEffects = 0;
void FreezeEffect(engine::GameObject&) { ++freezeEffects; }
void ShatterEffect(engine::GameObject&) { ++shatterEffects; }

// A killed enemy's ragdoll on the ground: its parts lie still and fall asleep well within its
// six seconds; a ball thrown at one, or a force, wakes that part.
TEST_F(EnemyCombat, ARagdollFallsAsleepOnTheGroundAndWakesWhenHit) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(60.0f, 1.0f, 60.0f));
    Spawn("Thrower").Die();
    std::vector<engine::Rigidbody*> parts;
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
        if (body->transform().root().gameObject().name() == "Ragdoll(Clone)") parts.push_back(body);
    }
    ASSERT_EQ(parts.size(), 3u);
    const auto asleep = [&] { return std::ranges::all_of(parts, [](const auto* part) { return part->IsSleeping(); }); };
    int frames = 0;
    while (!asleep() && frames < 200) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(asleep()) << "still awake after 4 s";
    const auto part = [&](const std::string& name) -> engine::Rigidbody& {
        return **std::ranges::find_if(parts, [&](const auto* body) { return body->gameObject().name() == name; });
    };
    engine::Rigidbody& head = part("Head");
    const engine::Vector3 lying = head.position();
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->transform().SetPosition(lying + engine::Vector3(-1.0f, 0.0f, 0.0f));
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(10.0f, 0.0f, 0.0f));
    Frames(10);
    EXPECT_FALSE(head.IsSleeping());
    EXPECT_GT(head.position().x, lying.x + 0.01f) << "pushed along the ball's way";
    engine::Rigidbody& hips = part("Hips");
    ASSERT_TRUE(hips.IsSleeping());
    hips.AddForce(engine::Vector3(0.0f, 2.0f, 0.0f), engine::ForceMode::VelocityChange);
    Frames(1);
    EXPECT_FALSE(hips.IsSleeping());
    EXPECT_GT(hips.velocity().y, 1.0f);
}

class EnemyFreeze : public EnemyCombat {
protected:
    void SetUp() override {
        EnemyCombat::SetUp();
        freezeEffects = shatterEffects = 0;
        game->freezeFX = &engine::Resources::Register("Test/FreezeFX", FreezeEffect);
        game->iceshatterFX = &engine::Resources::Register("Test/ShatterFX", ShatterEffect);
        game->freezeMaterial = std::make_shared<engine::Material>(nullptr);
    }
};

TEST_F(EnemyFreeze, AFrozenEnemyStopsWearsIceAndShattersHalfASecondLater) {
    for (const int health : {100, 150}) {
        SCOPED_TRACE(health);
        freezeEffects = shatterEffects = 0;
        Run().score = 0;
        Run().killStreakCounter = 0;  // no streak between the two kills
        engine::Ref<Enemy> enemy = &Spawn("Thrower");
        enemy->m_health = health;
        enemy->m_state = Enemy::EnemyState::Run;
        enemy->Freeze();
        EXPECT_EQ(enemy->m_health, health > 100 ? health - 50 : health);
        EXPECT_EQ(freezeEffects, 1);
        EXPECT_EQ(enemy->m_navAgent->speed, 0.0f);
        EXPECT_EQ(enemy->m_anim->speed(), 0.0f);
        auto* body = enemy->GetComponentInChildren<engine::SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
        for (const auto& material : body->sharedMaterials()) EXPECT_EQ(material, game->freezeMaterial);

        Frames(1);
        EXPECT_EQ(enemy->m_anim->GetFloat("Blend"), 0.0f);  // speed 0 reads as standing, not NaN
        Frames(22);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(shatterEffects, 0);
        Frames(3);
        EXPECT_FALSE(enemy);
        EXPECT_EQ(shatterEffects, 1);
        EXPECT_EQ(Count("Ragdoll(Clone)"), 0);
        EXPECT_EQ(Run().score, 500);
    }
}

TEST_F(EnemyFreeze, AKillingHitBeforeTheShatterKillsOnceByRagdoll) {
    engine::Ref<Enemy> enemy = &Spawn("Thrower");
    enemy->Freeze();
    Frames(5);
    enemy->Hit(500, engine::Vector3(0.0f), engine::Vector3(0.0f));
    Frames(1);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(Count("Ragdoll(Clone)"), 1);
    enemy = &Spawn("Thrower");  // a bystander keeps the level going
    Frames(30);
    EXPECT_EQ(shatterEffects, 0);
    EXPECT_EQ(Run().enemiesLeft, 9);
    EXPECT_EQ(Run().score, 500);
}

// The level's end.

TEST_F(EnemyCombat, TheLevelFinishesOnceWhenItsLastEnemyDies) {
    Run().enemiesLeft = 2;
    Enemy& first = Spawn("Thrower");
    Enemy& second = Spawn("Thrower", engine::Vector3(4.0f, 0.0f, 10.0f));
    first.Die();
    EXPECT_EQ(Run().enemiesLeft, 1);
    EXPECT_EQ(game->gameState, GameState::Game);
    second.Die();
    EXPECT_EQ(LevelCompletes(), 1);
    EXPECT_EQ(game->gameState, GameState::Menu);
    Frames(200);
    EXPECT_EQ(LevelCompletes(), 1);
}

TEST_F(EnemyCombat, ALevelEndingEnemyFinishesThroughSlowMotionEvenWithEnemiesLeft) {
    Run().enemiesLeft = 3;
    Spawn("SantaBoss").Die();
    EXPECT_EQ(Run().enemiesLeft, 2);
    EXPECT_EQ(LevelCompletes(), 0);
    EXPECT_TRUE(game->isSlowmotion);
    float slowest = 1.0f;
    float gameTime = 0.0f;
    while (LevelCompletes() == 0 && gameTime < 5.0f) {
        Frames(1);
        gameTime += engine::Time::deltaTime();
        slowest = std::min(slowest, engine::Time::timeScale());
    }
    EXPECT_EQ(LevelCompletes(), 1);
    EXPECT_NEAR(gameTime, 2.5f, 0.03f);
    EXPECT_GT(slowest, 0.29f);
    EXPECT_LT(slowest, 0.35f);
    Frames(5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->isSlowmotion);
}

// A run that ended before the level-ending enemy's delayed finish: the finish belongs to it, not
// to the run that follows.
TEST_F(EnemyCombat, TheDelayedFinishCannotEndTheNextRun) {
    for (const bool lastEnemyDies : {false, true}) {
        SCOPED_TRACE(lastEnemyDies ? "last enemy died" : "quit");
        game->gameState = GameState::Game;
        Run().enemiesLeft = 2;
        Spawn("SantaBoss").Die();
        Frames(10);
        if (lastEnemyDies) {
            Spawn("Thrower").Die();
        } else {
            game->QuitToMenu();
        }
        const int finished = LevelCompletes();
        Frames(2);
        game->InitLevel();
        ASSERT_EQ(game->gameState, GameState::Game);
        Frames(250);
        EXPECT_EQ(game->gameState, GameState::Game);
        EXPECT_EQ(LevelCompletes(), finished);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// The boss and the traitor.

TEST_F(EnemyCombat, TheBossTeleportsAfterEachBoulderNeverToWhereItStands) {
    NavigationArea& area = CreateArea("Area", {{-6, 0, 10}, {0, 0, 10}, {6, 0, 10}});
    Enemy& boss = Create("SantaBoss", engine::Vector3(-6.0f, 0.0f, 10.0f));
    boss.navPoints = area.navPoints;
    boss.navDestination = area.navPoints->front();
    boss.SetTimeBeforeFirstAction(1000.0f);
    Frames(1);
    for (int boulder = 0; boulder < 4; ++boulder) {
        SCOPED_TRACE(boulder);
        engine::Ref<NavigationPoint> standing = boss.navDestination;
        boss.isFiringWeapon = true;
        boss.ThrowEvent();
        Seconds(2.9f);
        EXPECT_EQ(boss.navDestination, standing);
        Seconds(0.2f);
        ASSERT_TRUE(boss.navDestination);
        EXPECT_NE(boss.navDestination, standing);
        EXPECT_LT(glm::distance(boss.transform().position(), boss.navDestination->transform().position()), 0.25f);
        EXPECT_FALSE(boss.isFiringWeapon);
        EXPECT_EQ(boss.m_state, Enemy::EnemyState::Stand);
        EXPECT_EQ(Count("Teleport(Clone)"), 2);
    }
}

TEST_F(EnemyCombat, ATraitorAimsAtTheLastLoyalEnemyAndLooksAgainWhenItIsGone) {
    Enemy& first = Create("Thrower", engine::Vector3(-4.0f, 0.0f, 10.0f));
    engine::Ref<Enemy> second = &Create("Thrower", engine::Vector3(4.0f, 0.0f, 10.0f));
    Enemy& traitor = Create("Thrower");
    traitor.isTraitor = true;
    Frames(1);
    EXPECT_EQ(traitor.m_aimTarget, second->m_weaponTransform);
    engine::Destroy(&second->gameObject());
    Frames(2);
    EXPECT_EQ(traitor.m_aimTarget, first.m_weaponTransform);

    Run().enemiesLeft = 1;
    engine::Destroy(&first.gameObject());
    Frames(2);
    EXPECT_FALSE(traitor.m_aimTarget);
}

// The gingerbread soldier's strike.

struct Strike {
    const char* name;
    engine::Vector3 at;
    HudHitDirection direction;
};

class SoldierStrike : public EnemyCombat, public ::testing::WithParamInterface<Strike> {};

TEST_P(SoldierStrike, CostsALifeAndTheStreakAndFlashesItsSide) {
    const Strike& s = GetParam();
    Run().lives = 3;
    Run().killStreakCounter = 2;
    Run().killStreakMultiplier = 2.0f;
    Enemy& soldier = Spawn("GingerbreadSoldier", s.at);
    soldier.ThrowEvent();
    EXPECT_EQ(Run().lives, 2);
    EXPECT_EQ(Run().killStreakCounter, 0);
    EXPECT_EQ(Run().killStreakMultiplier, 1.0f);
    EXPECT_EQ(game->guiManager->FlashingHit(), s.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoldierStrike,
    ::testing::Values(Strike{"StraightAhead", {0.0f, 0.0f, 1.5f}, HudHitDirection::Center},
                      Strike{"InsideTheCentreCone", {0.9f, 0.0f, 1.5f}, HudHitDirection::Center},
                      Strike{"FromTheRight", {1.5f, 0.0f, 0.5f}, HudHitDirection::Right},
                      Strike{"FromTheLeft", {-1.5f, 0.0f, 0.5f}, HudHitDirection::Left},
                      Strike{"FromBehindCountsAsRight", {0.0f, 0.0f, -1.5f}, HudHitDirection::Right}),
    test_support::CaseName());

TEST_F(EnemyCombat, ASoldierOutOfReachStrikesNothing) {
    Run().lives = 3;
    Spawn("GingerbreadSoldier", engine::Vector3(0.0f, 0.0f, 2.5f)).ThrowEvent();
    EXPECT_EQ(Run().lives, 3);
    EXPECT_FALSE(game->guiManager->FlashingHit());
}

TEST_F(EnemyCombat, TheLastLifeLostToAStrikeEndsTheGameAndALaterStrikeCostsNothing) {
    Run().lives = 1;
    Enemy& soldier = Spawn("GingerbreadSoldier", engine::Vector3(0.0f, 0.0f, 1.0f));
    soldier.GingerbreadSoldierHitPlayer();
    const std::vector<std::string> names = analytics->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "LevelFail"), 1);
    EXPECT_NE(game->gameState, GameState::Game);

    const int lives = Run().lives;
    soldier.GingerbreadSoldierHitPlayer();
    EXPECT_EQ(Run().lives, lives);
    EXPECT_EQ(analytics->Names().size(), names.size());
}

}  // namespace
}  // namespace enemytest
