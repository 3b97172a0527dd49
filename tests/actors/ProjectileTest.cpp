/*
 * Tests what rockets, snowballs and decoys do to enemies, pickups and each other. The fixture
 * loads the hub, puts the game in play and offers helpers that place enemies, rockets and balls at
 * exact spots. Some tests call Explode or OnTriggerEnter directly and read the result in the same
 * frame; others run frames and let physics or the fuse bring the event about. Damage is read as
 * the health missing from a known start, and objects that may be destroyed on the way are watched
 * through engine::Ref.
 */
#include <cmath>
#include <string>
#include <vector>

#include "actors/FakeSnowball.h"
#include "actors/GingerBoulderCollisionCheck.h"
#include "actors/Pickup.h"
#include "actors/Rocket.h"
#include "actors/Snowball.h"
#include "content/GunTemplates.h"
#include "content/SnowballTemplates.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/player/RigFixture.h"

namespace hubtest {
namespace {

// The tests take an enemy's current health from this to get the damage done.
constexpr int kHealth = 1000;
const engine::Vector3 kBlastPoint(0.0f, 0.0f, 20.0f);

class Projectiles : public HubTest {
protected:
    // The templates are registered before any test asks for them by path. The game state is set
    // last, so that neither loading nor the first frame can replace it.
    Projectiles() {
        SnowballTemplates::Register();
        GunTemplates::Register();
        Load();
        Frames(1);
        game->gameState = GameState::Game;
    }

    // A standing enemy at `at` with `colliders` colliders in all (the body and small ones on it).
    Enemy& EnemyAt(const engine::Vector3& at, int colliders = 1) {
        Enemy& enemy = rigtest::StandingEnemy(*game, at);
        enemy.m_health = kHealth;
        // Starts at 1 because the enemy's own body is the first collider: a count of 3 adds two
        // parts, at heights 0.3 and 0.6.
        for (int i = 1; i < colliders; ++i) {
            engine::GameObject* part = engine::GameObject::Create("Part", &enemy.transform());
            part->transform().SetLocalPosition(engine::Vector3(0.0f, 0.3f * static_cast<float>(i), 0.0f));
            part->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        }
        return enemy;
    }

    Rocket& RocketAt(const engine::Vector3& at) {
        auto* rocket = engine::Instantiate<Rocket>(*engine::Resources::Load("Weapons/Rocket"), at, engine::Quat::Identity);
        // Without gravity the rocket does not sink from `at` while a test waits for its fuse or a
        // touch.
        rocket->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        return *rocket;
    }

    // Sets the size and a matching scale, and marks the ball as an enemy's unless its path is the
    // player's snowball. Gravity is switched off where there is a body, so overlapping balls stay
    // together.
    Snowball& BallAt(const char* path, const engine::Vector3& at, int size = 1) {
        auto* ball = engine::Instantiate<Snowball>(*engine::Resources::Load(path), at, engine::Quat::Identity);
        ball->size = size;
        ball->transform().SetLocalScale(engine::Vector3(static_cast<float>(size)));
        ball->thrownByEnemy = std::string(path) != "Snowballs/PlayerSnowball";
        if (auto* body = ball->GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
        return *ball;
    }

    // A size-3 boulder standing in the air, its collider on (late in its flight) or off (early):
    // one player ball takes one size off it, two in its sphere in one frame take two.
    void WearDown(bool colliderOn) {
        const engine::Vector3 at(0.0f, 1.5f, 10.0f);
        engine::Ref<Snowball> boulder = &BallAt("Snowballs/SantaBoulder", at, 3);
        boulder->GetComponent<engine::SphereCollider>()->SetEnabled(colliderOn);
        const auto* check = boulder->GetComponent<GingerBoulderCollisionCheck>();
        ASSERT_NE(check, nullptr);
        // The catch radius is 0.15 for each size: 0.45 at size 3 and 0.3 at size 2.
        EXPECT_FLOAT_EQ(check->CatchRadius(), 0.45f);
        engine::Ref<Snowball> first = &BallAt("Snowballs/PlayerSnowball", at);
        Frames(1);
        EXPECT_FALSE(first);
        // Stops here if the boulder is gone, as the lines below read it and its check.
        ASSERT_TRUE(boulder);
        EXPECT_EQ(boulder->size, 2);
        EXPECT_FLOAT_EQ(check->CatchRadius(), 0.3f);
        EXPECT_FLOAT_EQ(boulder->transform().localScale().x, 2.0f);
        // Apart enough that the two balls do not push each other away.
        BallAt("Snowballs/PlayerSnowball", at + engine::Vector3(0.13f, 0.0f, 0.0f));
        // Each ball is 0.13 from the centre, inside the 0.3 that size 2 still catches. Both count
        // in the same frame, so the size goes from 2 to 0 and no snowball is left.
        BallAt("Snowballs/PlayerSnowball", at - engine::Vector3(0.13f, 0.0f, 0.0f));
        Frames(1);
        EXPECT_FALSE(boulder);
        EXPECT_TRUE(engine::FindObjectsOfType<Snowball>().empty());
    }

    int Hits() const { return game->CurrentRun()->hits; }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

// One enemy's distance from the blast, its number of colliders and the damage it should take.
struct BlastCase {
    float distance;
    int colliders;
    int damage;
};

TEST_F(Projectiles, ABlastHurtsEachEnemyStrictlyInsideItsRadiusOnceHoweverManyCollidersItHas) {
    const std::vector<BlastCase> cases = {
        {0.5f, 1, Rocket::kBlastDamage}, {2.0f, 3, Rocket::kBlastDamage}, {4.9f, 2, Rocket::kBlastDamage},
        {5.0f, 1, 0},                    {5.0f, 3, 0},                    {7.0f, 2, 0},
    };
    // Directions whose multiples are exact, so that 5 is exactly 5.
    const std::vector<engine::Vector3> directions = {{1.0f, 0.0f, 0.0f},  {-1.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.8f},
                                                     {0.0f, 0.0f, 1.0f},  {0.0f, 0.0f, -1.0f}, {-0.6f, 0.0f, -0.8f}};
    std::vector<Enemy*> enemies;
    // Case and direction are paired by index, so the two lists must stay equally long; each enemy
    // gets its own direction and none stands on another.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        enemies.push_back(&EnemyAt(kBlastPoint + directions[i] * cases[i].distance, cases[i].colliders));
    }
    Rocket& rocket = RocketAt(kBlastPoint);
    // Called directly, with no frame in between, so that the enemies are still at their exact
    // distances.
    rocket.Explode();
    int hurt = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "distance " << cases[i].distance << ", colliders " << cases[i].colliders);
        EXPECT_EQ(kHealth - enemies[i]->m_health, cases[i].damage);
        if (cases[i].damage > 0) ++hurt;
    }
    // Three enemies are inside the radius with six colliders between them; the run must count 3
    // hits, not 6.
    EXPECT_EQ(Hits(), hurt);
    // The destruction is only pending, so the reference to the rocket can still be read here.
    EXPECT_TRUE(rocket.gameObject().IsDestroyPending());
}

TEST_F(Projectiles, ABlastThatKillsWalksEveryEnemyAndARocketExplodesOnce) {
    Enemy& first = EnemyAt(kBlastPoint + engine::Vector3(1.0f, 0.0f, 0.0f));
    Enemy& second = EnemyAt(kBlastPoint + engine::Vector3(-1.0f, 0.0f, 0.0f));
    // Low enough for one blast to kill, so the walk over the enemies has to survive a death on its
    // way.
    first.m_health = 100;
    second.m_health = 100;
    Rocket& rocket = RocketAt(kBlastPoint);
    // Serves only as something to touch: it stands at the origin, 20 from the rocket, and is
    // passed in by hand.
    engine::Collider& wall = *engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    rocket.OnTriggerEnter(wall);
    rocket.OnTriggerEnter(wall);
    EXPECT_EQ(first.m_state, Enemy::EnemyState::Dead);
    EXPECT_EQ(second.m_state, Enemy::EnemyState::Dead);
    // Runs past the fuse as well, so that neither the second touch nor the timer may add to the 2
    // hits.
    Seconds(Rocket::kFuseSeconds + 0.2f);
    EXPECT_EQ(Hits(), 2);
}

TEST_F(Projectiles, ARocketThatTouchesNothingExplodesInTheAirAfterItsFuse) {
    Enemy& enemy = EnemyAt(kBlastPoint + engine::Vector3(0.0f, 0.0f, 3.0f));
    // Two up and three along from the enemy, about 3.6 away, which is within the blast radius of
    // 5.
    engine::Ref<Rocket> rocket = &RocketAt(kBlastPoint + engine::Vector3(0.0f, 2.0f, 0.0f));
    // Stops about two frames short of the fuse; the three frames further down carry the rocket
    // over it.
    Frames(static_cast<int>(Rocket::kFuseSeconds / 0.02f) - 2);
    ASSERT_TRUE(rocket);
    EXPECT_FALSE(rocket->exploded());
    Frames(3);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(kHealth - enemy.m_health, Rocket::kBlastDamage);
}

TEST_F(Projectiles, ARocketThatTouchesAnEnemyBallBreaksItAndExplodes) {
    Enemy& enemy = EnemyAt(kBlastPoint + engine::Vector3(0.0f, 0.0f, 3.0f));
    engine::Ref<Snowball> ball = &BallAt("Snowballs/EnemySnowball", kBlastPoint + engine::Vector3(0.0f, 2.0f, 0.0f));
    // Placed 0.1 from the ball so that they overlap from the start and physics reports the touch
    // within two frames.
    engine::Ref<Rocket> rocket = &RocketAt(kBlastPoint + engine::Vector3(0.0f, 2.0f, 0.1f));
    Frames(2);
    EXPECT_FALSE(ball);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(kHealth - enemy.m_health, Rocket::kBlastDamage);
}

TEST_F(Projectiles, ARocketClaimsThePickupItTouchesAndExplodesThere) {
    engine::GameObject* object = engine::GameObject::Create("Pickup Heart");
    object->transform().SetPosition(kBlastPoint + engine::Vector3(0.0f, 2.0f, 0.0f));
    engine::Ref<Pickup> pickup = object->AddComponent<Pickup>();
    pickup->m_pickupType = Pickup::PickupType::Heart;
    // Read before any frame runs, as the claim raises it.
    const int lives = game->CurrentRun()->lives;
    object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Enemy& enemy = EnemyAt(kBlastPoint + engine::Vector3(0.0f, 0.0f, 2.0f));
    // Starts inside the pickup's trigger box, about 2.8 from the enemy, so the blast there still
    // reaches it.
    engine::Ref<Rocket> rocket = &RocketAt(kBlastPoint + engine::Vector3(0.0f, 2.0f, 0.0f));
    Frames(2);
    EXPECT_FALSE(pickup);
    EXPECT_GT(game->CurrentRun()->lives, lives);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(kHealth - enemy.m_health, Rocket::kBlastDamage);
}

TEST_F(Projectiles, PlayerBallsShootDownABoulderEarlyInItsFlightOneSizeEach) { WearDown(false); }

TEST_F(Projectiles, PlayerBallsShootDownABoulderLateInItsFlightOneSizeEach) { WearDown(true); }

TEST_F(Projectiles, EnemyBallsThatOverlapDoNotWearEachOtherDown) {
    const engine::Vector3 at(0.0f, 1.5f, 10.0f);
    engine::Ref<Snowball> one = &BallAt("Snowballs/EnemySnowball", at);
    // BallAt marks both as thrown by an enemy, since neither path is the player's.
    engine::Ref<Snowball> other = &BallAt("Snowballs/SantaBoulder", at, 2);
    // As early in their flight, colliders off: only the shoot-down check could wear them.
    for (Snowball* ball : {one.get(), other.get()}) ball->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Frames(3);
    ASSERT_TRUE(one);
    ASSERT_TRUE(other);
    EXPECT_EQ(one->size, 1);
    EXPECT_EQ(other->size, 2);
}

// A decoy flying along +z from the origin, through a wall, toward two enemies in a row.
TEST_F(Projectiles, ADecoyPassesWhatIsNoEnemyAndKnocksDownOnlyTheFirstEnemyItMeets) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    // The wall fills z from 1.4 to 1.6, squarely across the decoy's path.
    wall->transform().SetPosition(engine::Vector3(0.0f, 1.0f, 1.5f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2.0f, 2.0f, 0.2f));
    Enemy& first = EnemyAt(engine::Vector3(0.0f, 0.0f, 3.0f));
    Enemy& second = EnemyAt(engine::Vector3(0.0f, 0.0f, 4.5f));
    engine::GameObject* object = engine::GameObject::Create("Decoy");
    object->transform().SetPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
    // A kinematic body is not pushed by physics, so the decoy moves by its own speed alone.
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.12f);
    sphere->SetIsTrigger(true);
    auto* decoy = object->AddComponent<FakeSnowball>();
    decoy->speed = 5.0f;
    // Tells whether the decoy still exists; the raw pointer would dangle after its destruction.
    engine::Ref<FakeSnowball> alive = decoy;
    // At 5 a second the decoy is near z = 2 after 0.4 s: past the wall but short of the first
    // enemy at 3.
    Seconds(0.4f);
    EXPECT_TRUE(alive);
    Seconds(0.4f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(kHealth - first.m_health, FakeSnowball::kDamage);
    // Full health on the second enemy shows that the decoy was spent on the first.
    EXPECT_EQ(second.m_health, kHealth);
}

}  // namespace
}  // namespace hubtest
