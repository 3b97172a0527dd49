/*
 * Checks what a snowball does to whatever it touches and what becomes of the ball itself. A table
 * of cases pairs a kind of ball with a struck object, the shield's state and the game state; the
 * shared test passes the contact straight to the ball's handler and compares hits, damage, lives,
 * shield events and the ball's fate. The separate tests cover the results of a hit on the player,
 * a snowman's hat, two balls meeting in the running simulation, and repeated damage.
 */
#include <stdexcept>
#include <string>

#include "actors/Enemy.h"
#include "actors/Pickup.h"
#include "actors/Shield.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/player/RigFixture.h"
#include "tests/support/TestNames.h"

namespace rigtest {
namespace {

enum class Struck { Enemy, Pickup, Wall, ShieldCollision, Camera };
// Breaks means the ball is dead after the contact. Shrinks means it lives on one size smaller and
// as a trigger. FliesOn means it is alive with its size unchanged.
enum class Fate { Breaks, Shrinks, FliesOn };

// One row of the table: the fields down to state set the scene, the rest say what must have
// changed after a single contact.
struct ContactCase {
    const char* name;
    bool enemyBall;
    Struck struck;
    int size;
    bool shieldUp;
    GameState state;
    // Expected outcome.
    int hits;
    int enemyDamage;
    int livesLost;
    int shieldHits;
    Fate fate;
};

class SnowballContact : public RigTest, public ::testing::WithParamInterface<ContactCase> {
protected:
    static constexpr int kLives = 5;
    // Well above the 500 damage the table expects, so the enemy outlives the contact and its
    // health can be read afterwards.
    static constexpr int kEnemyHealth = 1000;

    Snowball& MakeBall(const ContactCase& c) {
        const char* path = c.enemyBall ? "Snowballs/EnemySnowball" : "Snowballs/PlayerSnowball";
        auto* ball = engine::Instantiate<Snowball>(*engine::Resources::Load(path), engine::Vector3(0.0f, 1.5f, 5.0f),
                                                   engine::Quat::Identity);
        ball->thrownByEnemy = c.enemyBall;
        ball->size = c.size;
        return *ball;
    }

    // Enemy, pickup and wall are created on the spot, while the shield's collider and the head's
    // collider come from the rig and the game already under way. Play must therefore have run
    // before this is called.
    engine::Collider& MakeStruck(Struck struck) {
        switch (struck) {
            case Struck::Enemy: {
                engine::GameObject* object = engine::GameObject::Create("Snowman Thrower");
                // Kept in the fixture so that the test can read the health later; in the other
                // cases the reference stays empty and the health check is skipped.
                enemy = object->AddComponent<Enemy>();
                enemy->m_health = kEnemyHealth;
                return *object->AddComponent<engine::CapsuleCollider>();
            }
            case Struck::Pickup: {
                engine::GameObject* object = engine::GameObject::Create("Pickup Heart");
                object->AddComponent<Pickup>();
                return *object->AddComponent<engine::BoxCollider>();
            }
            case Struck::Wall: return *engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
            case Struck::ShieldCollision:
                // The collider is looked up by the child's name under the shield, so renaming that
                // child breaks the shield cases.
                return *Rig()._shield->transform().Find("ShieldCollision")->gameObject().GetComponent<engine::BoxCollider>();
            case Struck::Camera: return *game->mainCamera->GetComponent<engine::SphereCollider>();
        }
        // Reached only by a value outside the enumerators, since each case above returns.
        throw std::logic_error("unknown struck object");
    }

    engine::Ref<Enemy> enemy;
};

TEST_P(SnowballContact, DecidesHitsDamageLivesAndTheBallsFate) {
    const ContactCase& c = GetParam();
    Play();
    game->CurrentRun()->lives = kLives;
    // Set after Play, so that the menu cases still have a run whose lives can be compared.
    game->gameState = c.state;
    Rig()._shield->gameObject().SetActive(c.shieldUp);
    int shieldHits = 0;
    Rig()._shield->ShieldHit.Subscribe(this, [&shieldHits](const void*, const engine::EmptyEventArgs&) { ++shieldHits; });
    Snowball& ball = MakeBall(c);
    engine::Collider& struck = MakeStruck(c.struck);

    // The struck collider's own trigger flag picks the handler, as the physics would, so a case
    // need not say which kind of contact it is.
    if (struck.isTrigger()) {
        ball.OnTriggerEnter(struck);
    } else {
        // The collision is filled in by hand and no step is run, so everything checked below
        // results from this one call.
        engine::Collision collision;
        collision.collider = &struck;
        collision.gameObject = &struck.gameObject();
        collision.transform = &struck.transform();
        ball.OnCollisionEnter(collision);
    }

    EXPECT_EQ(game->CurrentRun()->hits, c.hits);
    if (enemy) {
        EXPECT_EQ(enemy->m_health, kEnemyHealth - c.enemyDamage);
    }
    EXPECT_EQ(kLives - game->CurrentRun()->lives, c.livesLost);
    // The hit flash must be showing exactly when a life was lost, so a contact that costs nothing
    // must not light it.
    EXPECT_EQ(game->guiManager->FlashingHit().has_value(), c.livesLost > 0);
    EXPECT_EQ(shieldHits, c.shieldHits);
    EXPECT_EQ(ball.dead(), c.fate == Fate::Breaks);
    if (c.fate == Fate::Shrinks) {
        EXPECT_EQ(ball.size, c.size - 1);
        // The scale follows the new size: a ball of size 2 ends at size 1 with a scale of 1 on
        // each axis.
        EXPECT_EQ(ball.transform().localScale(), engine::Vector3(static_cast<float>(c.size - 1)));
        EXPECT_TRUE(ball.GetComponent<engine::SphereCollider>()->isTrigger());  // passes through
    }
    if (c.fate == Fate::FliesOn) {
        EXPECT_EQ(ball.size, c.size);
    }
    // The handler refers to a local counter, so it is removed before the test returns.
    Rig()._shield->ShieldHit.Unsubscribe(this);
}

constexpr GameState kGame = GameState::Game;
constexpr GameState kMenu = GameState::Menu;

// The four numbers after the game state are hits, enemy damage, lives lost and shield hits. The
// boulder against the raised shield reads 0, 0, 1, 0: it costs a life and raises no shield event,
// whereas the small enemy ball reads 0, 0, 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Snowball, SnowballContact,
    ::testing::Values(
        ContactCase{"PlayerBallBreaksOnEnemy", false, Struck::Enemy, 1, false, kGame, 1, 500, 0, 0, Fate::Breaks},
        ContactCase{"BigPlayerBallShrinksThroughEnemy", false, Struck::Enemy, 2, false, kGame, 1, 500, 0, 0,
                    Fate::Shrinks},
        ContactCase{"PlayerBallClaimsPickup", false, Struck::Pickup, 1, false, kGame, 1, 0, 0, 0, Fate::Breaks},
        ContactCase{"PlayerBallBreaksOnWall", false, Struck::Wall, 1, false, kGame, 0, 0, 0, 0, Fate::Breaks},
        ContactCase{"EnemyBallBlockedByShield", true, Struck::ShieldCollision, 1, true, kGame, 0, 0, 0, 1,
                    Fate::Breaks},
        ContactCase{"BoulderBreaksThroughShield", true, Struck::ShieldCollision, 2, true, kGame, 0, 0, 1, 0,
                    Fate::Breaks},
        ContactCase{"BoulderOnShieldOutsideTheGameCostsNothing", true, Struck::ShieldCollision, 2, true, kMenu, 0, 0,
                    0, 0, Fate::Breaks},
        ContactCase{"EnemyBallOnLoweredShieldObjectBreaks", true, Struck::ShieldCollision, 1, false, kGame, 0, 0, 0,
                    0, Fate::Breaks},
        ContactCase{"EnemyBallPassesEnemies", true, Struck::Enemy, 1, false, kGame, 0, 0, 0, 0, Fate::FliesOn},
        ContactCase{"EnemyBallBreaksOnWall", true, Struck::Wall, 1, false, kGame, 0, 0, 0, 0, Fate::Breaks},
        ContactCase{"EnemyBallHitsTheHead", true, Struck::Camera, 1, false, kGame, 0, 0, 1, 0, Fate::FliesOn},
        ContactCase{"EnemyBallAtTheHeadInTheMenu", true, Struck::Camera, 1, false, kMenu, 0, 0, 0, 0, Fate::FliesOn},
        ContactCase{"PlayerBallAtTheHead", false, Struck::Camera, 1, false, kGame, 0, 0, 0, 0, Fate::FliesOn}),
    test_support::CaseName());

using SnowballHit = RigTest;

TEST_F(SnowballHit, AHitOnThePlayerEndsTheStreakAndFlashesTheSideItCameFrom) {
    Play();
    struct Side {
        engine::Vector3 source;
        HudHitDirection expected;
    };
    // The side sources lie 10 m across and 2 m along z, about 79 degrees off the z axis as seen
    // from the origin, so they are clear cases of left and right.
    for (const Side& side : {Side{{0.0f, 1.0f, 10.0f}, HudHitDirection::Center},
                             Side{{-10.0f, 1.0f, 2.0f}, HudHitDirection::Left},
                             Side{{10.0f, 1.0f, 2.0f}, HudHitDirection::Right}}) {
        WaveData& run = *game->CurrentRun();
        // Lives and streak are set anew for each side, since the hit before has lowered the one
        // and reset the other.
        run.lives = 3;
        run.killStreakCounter = 4;
        run.killStreakMultiplier = 3.0f;
        auto* ball = engine::Instantiate<Snowball>(*engine::Resources::Load("Snowballs/EnemySnowball"));
        ball->m_sourcePosition = side.source;
        // Called directly, so the direction can depend only on the source position set above and
        // not on a flight.
        ball->SnowballHitPlayer();
        EXPECT_EQ(run.lives, 2);
        EXPECT_EQ(run.killStreakCounter, 0);
        EXPECT_EQ(run.killStreakMultiplier, 1.0f);
        EXPECT_EQ(game->guiManager->FlashingHit(), side.expected);
    }
}

TEST_F(SnowballHit, TheLastLifeLostEndsTheGame) {
    Play();
    game->CurrentRun()->lives = 1;
    engine::Instantiate<Snowball>(*engine::Resources::Load("Snowballs/EnemySnowball"))->SnowballHitPlayer();
    EXPECT_EQ(game->gameState, GameState::Menu);  // game over, then back to the menu
}

TEST_F(SnowballHit, ABallKnocksOffASnowmansHatAndSkipsAHatWithoutABody) {
    Play();
    // The second pass has no rigidbody, so the ball must cope with its absence and still break.
    for (const bool withBody : {true, false}) {
        engine::GameObject* hat = engine::GameObject::Create("snowmanhat");
        engine::Rigidbody* body = nullptr;
        if (withBody) {
            body = hat->AddComponent<engine::Rigidbody>();
            // The body starts kinematic so that its release by the ball can be seen as a change of
            // this flag.
            body->SetIsKinematic(true);
        }
        auto* box = hat->AddComponent<engine::BoxCollider>();
        auto* ball = engine::Instantiate<Snowball>(*engine::Resources::Load("Snowballs/PlayerSnowball"));
        engine::Collision collision;
        collision.collider = box;
        collision.gameObject = hat;
        ball->OnCollisionEnter(collision);
        if (body) {
            EXPECT_FALSE(body->isKinematic());
        }
        EXPECT_TRUE(ball->dead());
    }
}

// The two balls hear their meeting in one step: the first to break must not hide it from the other.
TEST_F(SnowballHit, APlayerBallAndAnEnemyBallThatMeetBothBreak) {
    Play();
    auto* enemyBall = engine::Instantiate<Snowball>(*engine::Resources::Load("Snowballs/EnemySnowball"),
                                                    engine::Vector3(0.0f, 1.5f, 6.0f), engine::Quat::Identity);
    enemyBall->thrownByEnemy = true;
    auto* playerBall = engine::Instantiate<Snowball>(*engine::Resources::Load("Snowballs/PlayerSnowball"),
                                                     engine::Vector3(0.0f, 1.5f, 4.0f), engine::Quat::Identity);
    // Without gravity the player's ball keeps its height of 1.5 m, the same as the enemy's. At 10
    // m/s it covers the 2 m between them in 0.2 s, well within the 0.5 s that are run.
    playerBall->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    playerBall->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(0.0f, 0.0f, 10.0f));
    // These references turn false when the balls are destroyed, which the raw pointers could not
    // show.
    const engine::Ref<Snowball> enemyRef = enemyBall;
    const engine::Ref<Snowball> playerRef = playerBall;
    Seconds(0.5f);
    EXPECT_FALSE(enemyRef);
    EXPECT_FALSE(playerRef);
}

// An empty component whose only use is to be counted: one instance stands for one spawned death
// effect.
struct DeathMark : engine::Component {};

TEST_F(SnowballHit, ABallDiesOnceWithOneDeathEffect) {
    Play();
    const engine::Template* effect =
        &engine::Resources::Register("Test/Death", [](engine::GameObject& root) { root.AddComponent<DeathMark>(); });
    auto* ball = engine::Instantiate<Snowball>(*engine::Resources::Load("Snowballs/EnemySnowball"));
    ball->m_deathEffect = effect;
    // The later calls reach a ball that has already been broken, and they must not spawn the
    // effect again.
    ball->Damage();
    ball->Damage();
    ball->Die();
    EXPECT_EQ(engine::FindObjectsOfType<DeathMark>().size(), 1u);
}

}  // namespace
}  // namespace rigtest
