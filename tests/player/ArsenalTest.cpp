/*
 * Exercises the real gun, pickup and present templates on the player's rig: how a grant arms the
 * player, how ammunition is capped and spent, what the ice ray does to its target, what each
 * pickup gives, and how the blizzard strikes. The fixture registers the templates before SetUp
 * loads some of them by path. Tests act through clicks and frames, or call handlers such as
 * OnTriggerEnter and RayEffect directly, and read the run's lives, hits and score, the active gun
 * and the messages on show.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "RigFixture.h"
#include "actors/Blizzard.h"
#include "actors/Doggie.h"
#include "actors/Icegun.h"
#include "actors/Lightning.h"
#include "actors/Pickup.h"
#include "actors/Rocketgun.h"
#include "actors/Scores.h"
#include "actors/Snowgun.h"
#include "actors/TripleSnowgun.h"
#include "content/GunTemplates.h"
#include "content/PickupTemplates.h"
#include "engine/physics/SphereCollider.h"
#include "ui/Localization.h"
#include "ui/SuperMessage.h"

namespace rigtest {
namespace {

// The rig's real guns, with the pickups and presents of the levels.
class ArsenalTest : public RigTest {
protected:
    // The constructor runs before SetUp, whose Load calls need these paths to be registered.
    ArsenalTest() {
        GunTemplates::Register();
        PickupTemplates::Register();
        engine::Resources::Register("Test/Sound", [](engine::GameObject&) {});
    }

    void SetUp() override {
        Play();
        sound = engine::Resources::Load("Test/Sound");
        // Both sounds use one template, so SoundsPlayed can tell how many were made but not which.
        game->audioManager->ammoNew = sound;
        game->audioManager->snowgunEmpty = sound;
        game->m_blizzard = engine::Resources::Load("PowerUps/Blizzard");
        game->m_lightning = engine::Resources::Load("PowerUps/Lightning");
        game->m_doggie = engine::Resources::Load("PowerUps/Doggie");
    }

    // Puts back the global time scale even when a failed assertion has ended the test early.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // Sound objects made since the last call.
    int SoundsPlayed() {
        int count = 0;
        for (const auto& object : World().objects()) count += object->name() == "audio";
        // The difference is right only while no earlier sound object disappears: 2 seen and 3 now
        // gives 1, but with one of the old ones gone it would give 0. Each call also moves the
        // mark, so a test has to call it in step with what it checks.
        const int played = count - m_soundsSeen;
        m_soundsSeen = count;
        return played;
    }
    static engine::World& World() { return engine::World::Current(); }

    Pickup& PlacePickup(const std::string& path, const engine::Vector3& at = engine::Vector3(0.0f, 1.2f, 5.0f)) {
        return *engine::Instantiate<Pickup>(*engine::Resources::Load(path), at, engine::Quat::Identity);
    }
    // A ball lying ahead, to hand to a contact handler.
    engine::Collider& Ball(bool thrownByEnemy) {
        engine::GameObject* object = engine::GameObject::Create("Snowball");
        // Far below the pickups, so that the contact comes from the test's own call and not from
        // physics.
        object->transform().SetPosition(engine::Vector3(0.0f, -50.0f, 0.0f));
        auto* collider = object->AddComponent<engine::SphereCollider>();
        object->AddComponent<Snowball>()->thrownByEnemy = thrownByEnemy;
        return *collider;
    }
    int Hits() const { return game->CurrentRun()->hits; }
    int Lives() const { return game->CurrentRun()->lives; }

    const engine::Template* sound = nullptr;

private:
    int m_soundsSeen = 0;
};

TEST_F(ArsenalTest, EachGunGrantActivatesItsGunBeforeItsAmmunition) {
    const std::vector<std::pair<std::function<void()>, engine::GameObject*>> grants{
        {[this] { game->NewSnowgun(); }, Rig()._snowGun.get()},
        {[this] { game->NewDoubleSnowgun(); }, Rig()._tripleSnowGun.get()},
        {[this] { game->NewIcegun(); }, Rig()._iceGun.get()},
        {[this] { game->NewRocketgun(); }, Rig()._rocketGun.get()},
    };
    // The guns are granted one after another without dropping the last, so each round after the
    // first also checks the switch from one gun to the next.
    for (const auto& [grant, gun] : grants) {
        grant();
        ASSERT_TRUE(Rig().HasWeapon());
        EXPECT_EQ(&Rig().ActiveGun()->gameObject(), gun);
        EXPECT_EQ(Rig().ActiveGun()->Ammo(), 25) << gun->name();
        // Called in each round, this also resets the count for the next grant.
        EXPECT_EQ(SoundsPlayed(), 1);
    }
    Rig().DropAllWeapons();
    game->AddAmmo(30);
    EXPECT_FALSE(Rig().HasWeapon());
    EXPECT_EQ(SoundsPlayed(), 1) << "the ammunition sound plays without a gun too";
}

// The cap is multiplied when a gun is made, the grant on every call; a multiplier that is 0,
// negative or not a number reads as 1, and a huge one saturates.
TEST_F(ArsenalTest, AmmunitionFollowsTheRemoteMultiplierUpToItsCap) {
    struct Case {
        float multiplier;
        int before;
        int cap;
        int after;
    };
    // Half of the largest int is 1073741823, which a float cannot hold; it rounds to 1073741824.
    // Going through float here gives the expected value the same rounding.
    const int kSaturated = static_cast<int>(static_cast<float>(std::numeric_limits<int>::max() / 2));
    // Caps are cut down to whole numbers: 25 times 0.5 is 12.5 and gives 12, 25 times 0.1 gives 2.
    // The grant of 30 is scaled as well, to 15 and 3 in those rows, and then meets the cap. In the
    // second row 10 plus 30 stops at 25.
    const Case cases[] = {
        {1.0f, 0, 25, 25},   {1.0f, 10, 25, 25},  {0.5f, 0, 12, 12},
        {2.0f, 0, 50, 50},   {0.1f, 0, 2, 2},     {0.0f, 0, 25, 25},     {-2.0f, 0, 25, 25},
        {std::numeric_limits<float>::quiet_NaN(), 0, 25, 25}, {1e30f, 0, kSaturated, kSaturated},
    };
    for (const Case& c : cases) {
        // Has to come before the gun is built, because the cap is worked out then and later
        // changes do not reach it.
        Config().SetValue("ammo_multiplier", c.multiplier);
        engine::GameObject* object = engine::GameObject::Create("Gun");
        GunTemplates::Snowgun(*object);
        Gun& gun = *object->GetComponent<Gun>();
        EXPECT_EQ(gun.m_maxAmmo, c.cap) << c.multiplier;
        gun.SetAmmo(c.before);
        gun.AddAmmo(30);
        EXPECT_EQ(gun.Ammo(), c.after) << c.multiplier;
    }
}

TEST_F(ArsenalTest, TheLastShotRaisesOutOfAmmoBeforeItsBallAndTheGloveComesBack) {
    game->NewSnowgun();
    Gun* gun = Rig().ActiveGun();
    gun->SetAmmo(2);
    // Stays at -1 until the event is raised, which tells an event that never came from one raised
    // with no ball in the world.
    int ballsAtEvent = -1;
    gun->OutOfAmmo.Subscribe(this, [&](const void*, const engine::EmptyEventArgs&) { ballsAtEvent = Balls(); });
    Click();
    Frames(2);
    EXPECT_EQ(gun->Ammo(), 1);
    EXPECT_EQ(ballsAtEvent, -1);
    EXPECT_EQ(SoundsPlayed(), 1) << "only the grant's sound so far";
    Click();
    Frames(2);
    // The handler counted the balls while only the first existed, so the event came before the
    // second was made.
    EXPECT_EQ(ballsAtEvent, 1) << "raised before the second ball left";
    EXPECT_EQ(Balls(), 2);
    EXPECT_EQ(gun->Ammo(), 0);
    EXPECT_EQ(SoundsPlayed(), 1) << "the empty sound";
    EXPECT_FALSE(Rig().HasWeapon());
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_EQ(Shots(), 2);
    // The handler refers to a local variable of this test, so it must not stay subscribed after
    // the test returns.
    gun->OutOfAmmo.Unsubscribe(this);
}

TEST_F(ArsenalTest, TheTripleGunSpendsOneUnitForThreeBalls) {
    game->NewDoubleSnowgun();
    Click();
    Frames(2);
    EXPECT_EQ(Balls(), 3);
    EXPECT_EQ(Rig().ActiveGun()->Ammo(), 24);
}

TEST_F(ArsenalTest, TheRocketGunRegrowsAfterAShotThatLeavesAmmunitionOnly) {
    game->NewRocketgun();
    Gun* gun = Rig().ActiveGun();
    // With two units the first shot leaves one, so the gun shrinks and grows back within 0.3 s.
    // The second shot leaves none, and the scale must stay at its original value.
    gun->SetAmmo(2);
    Click();
    Frames(1);
    EXPECT_LT(gun->transform().localScale().x, 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(gun->transform().localScale().x, gun->originalScale.x);
    Click();
    Frames(1);
    EXPECT_FLOAT_EQ(gun->transform().localScale().x, gun->originalScale.x);
    EXPECT_FALSE(Rig().HasWeapon());
}

// The first rule that applies: enemy, pickup, present, ball; only the ball counts no hit.
TEST_F(ArsenalTest, TheIceRayActsOnWhatItMeetsInItsOrder) {
    Enemy& both = StandingEnemy(*game, engine::Vector3(4.0f, 0.0f, 10.0f));
    // An enemy that is also a pickup matches two rules at once, which shows which one is tried
    // first.
    both.gameObject().AddComponent<Pickup>();
    // The reference turns false once the enemy is destroyed, so it can be tested after the object
    // has gone; the plain reference could not.
    engine::Ref<Enemy> frozen = &both;
    Icegun::RayEffect(&both.gameObject());
    EXPECT_EQ(Hits(), 1);
    EXPECT_FALSE(both.GetComponent<Pickup>()->m_isClaimed) << "the enemy comes first";
    Seconds(0.6f);
    EXPECT_FALSE(frozen) << "frozen, then shattered";

    Pickup& pickup = PlacePickup("Pickups/Heart");
    const int lives = Lives();
    Icegun::RayEffect(&pickup.gameObject());
    // Sent in the same frame, while the claimed pickup still exists, so the claim mark has to stop
    // the second ray.
    Icegun::RayEffect(&pickup.gameObject());
    EXPECT_EQ(Lives(), lives + 1);
    EXPECT_EQ(Hits(), 2) << "a claimed pickup counts no second hit";

    auto* present = engine::Instantiate<Scores>(*engine::Resources::Load("Presents/Big"), engine::Vector3(0.0f, 2.0f, 6.0f),
                                                engine::Quat::Identity);
    const int score = game->CurrentRun()->score;
    Icegun::RayEffect(&present->gameObject());
    EXPECT_EQ(game->CurrentRun()->score, score + present->score);
    EXPECT_EQ(Hits(), 3);

    auto* ball = Ball(true).gameObject().GetComponent<Snowball>();
    // At size 2 the ray takes one step off the ball and leaves it in place, so its size can still
    // be read.
    ball->size = 2;
    Icegun::RayEffect(&ball->gameObject());
    EXPECT_EQ(ball->size, 1);
    EXPECT_EQ(Hits(), 3);
    // A ray that meets nothing passes null, which must be accepted and count no hit.
    Icegun::RayEffect(nullptr);
    EXPECT_EQ(Hits(), 3);
}

TEST_F(ArsenalTest, TheIceGunClaimsThePickupItPointsAt) {
    game->NewIcegun();
    const engine::Transform& hand = Rig()._handWeaponNode->transform();
    // Six units straight ahead of the weapon node, so the shot meets the pickup without any
    // aiming.
    engine::Ref<Pickup> pickup = &PlacePickup("Pickups/FiveHearts", hand.position() + hand.forward() * 6.0f);
    const int lives = Lives();
    Frames(1);
    Click();
    Frames(2);
    EXPECT_EQ(Lives(), lives + 5);
    EXPECT_EQ(Hits(), 1);
    EXPECT_FALSE(pickup);
}

enum class Claimer { PlayerBall, EnemyBall, IceRay };

// One pickup and who touches it. An enemy's ball leaves the pickup unclaimed, with no message and
// no effect.
struct ClaimCase {
    const char* path;
    Claimer claimer;
    std::vector<std::string> messages;  // texts of the claim's floating messages
    bool claimed;
};

class PickupClaim : public ArsenalTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(PickupClaim, GrantsItsEffectOnceToThePlayersClaims) {
    const ClaimCase& c = GetParam();
    // Gives the Traitor pickup an enemy to turn.
    Enemy& enemy = StandingEnemy(*game, engine::Vector3(-4.0f, 0.0f, 12.0f));
    game->CurrentRun()->enemiesLeft = 3;
    Pickup& pickup = PlacePickup(c.path);
    Frames(1);
    // Some pickups announce themselves on appearing. Messages up to this count belong to that, and
    // only later ones to the claim.
    const std::size_t before = game->guiManager->ShowingSuperMessages().size();
    const int lives = Lives();
    switch (c.claimer) {
        case Claimer::PlayerBall: pickup.OnTriggerEnter(Ball(false)); break;
        case Claimer::EnemyBall: pickup.OnTriggerEnter(Ball(true)); break;
        case Claimer::IceRay: Icegun::RayEffect(&pickup.gameObject()); break;
    }
    // A second contact before the pickup is removed must add neither a message nor another grant.
    // It is left out after an enemy's ball, since the player's ball would then make a first, valid
    // claim.
    if (c.claimer != Claimer::EnemyBall) pickup.OnTriggerEnter(Ball(false));
    std::vector<std::string> messages;
    const std::vector<SuperMessage*> shown = game->guiManager->ShowingSuperMessages();
    for (std::size_t i = before; i < shown.size(); ++i) messages.push_back(shown[i]->text);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(pickup.m_isClaimed, c.claimed);
    // The type is copied because the next frame destroys a claimed pickup, and the reference to it
    // must not be used after that. The handle can still be asked whether the object lives.
    const Pickup::PickupType type = pickup.m_pickupType;
    engine::Ref<Pickup> handle = &pickup;
    Frames(1);
    EXPECT_EQ(static_cast<bool>(handle), !c.claimed);
    if (!c.claimed) {
        EXPECT_EQ(Lives(), lives);
        EXPECT_FALSE(Rig().HasWeapon());
        return;
    }
    switch (type) {
        case Pickup::PickupType::Heart: EXPECT_EQ(Lives(), lives + 1); break;
        case Pickup::PickupType::SuperHeart: EXPECT_EQ(Lives(), lives + 5); break;
        case Pickup::PickupType::Snowgun: EXPECT_NE(dynamic_cast<Snowgun*>(Rig().ActiveGun()), nullptr); break;
        case Pickup::PickupType::DoubleSnowgun: EXPECT_NE(dynamic_cast<TripleSnowgun*>(Rig().ActiveGun()), nullptr); break;
        case Pickup::PickupType::Icegun: EXPECT_NE(dynamic_cast<Icegun*>(Rig().ActiveGun()), nullptr); break;
        case Pickup::PickupType::Rocketgun: EXPECT_NE(dynamic_cast<Rocketgun*>(Rig().ActiveGun()), nullptr); break;
        case Pickup::PickupType::Traitor: EXPECT_TRUE(enemy.isTraitor); break;
        case Pickup::PickupType::Slomo: EXPECT_TRUE(game->isSlowmotion); break;
        case Pickup::PickupType::Blizzard:
            EXPECT_EQ(engine::FindObjectsOfType<Blizzard>().size(), 1u);
            // Checked as well, so that a blizzard pickup that brought the lightning along would
            // fail.
            EXPECT_EQ(engine::FindObjectsOfType<Lightning>().size(), 0u);
            break;
        case Pickup::PickupType::Lightning: EXPECT_EQ(engine::FindObjectsOfType<Lightning>().size(), 1u); break;
        case Pickup::PickupType::Doggie: EXPECT_EQ(engine::FindObjectsOfType<Doggie>().size(), 1u); break;
        // Neither gives a life or a gun; ammunition claimed with empty hands leaves them empty.
        case Pickup::PickupType::Shield:
        case Pickup::PickupType::Ammo:
            EXPECT_EQ(Lives(), lives);
            EXPECT_FALSE(Rig().HasWeapon());
            break;
    }
}

// Initialised before main runs, so Localization::Get has to work that early.
const std::string kSnowgun = Localization::Get("Snowgun-Key");
INSTANTIATE_TEST_SUITE_P(
    Table, PickupClaim,
    ::testing::Values(ClaimCase{"Pickups/Snowgun", Claimer::PlayerBall, {kSnowgun}, true},
                      ClaimCase{"Pickups/Snowgun", Claimer::EnemyBall, {}, false},
                      ClaimCase{"Pickups/Snowgun", Claimer::IceRay, {kSnowgun}, true},
                      ClaimCase{"Pickups/Triplegun", Claimer::PlayerBall, {Localization::Get("Triplegun-Key")}, true},
                      ClaimCase{"Pickups/Icegun", Claimer::PlayerBall, {Localization::Get("Icegun-Key")}, true},
                      ClaimCase{"Pickups/Rocketgun", Claimer::PlayerBall, {Localization::Get("Rocket-Key")}, true},
                      ClaimCase{"Pickups/Heart", Claimer::PlayerBall, {"+1"}, true},
                      ClaimCase{"Pickups/Heart", Claimer::EnemyBall, {}, false},
                      ClaimCase{"Pickups/FiveHearts", Claimer::IceRay, {"+5"}, true},
                      ClaimCase{"Pickups/Shield", Claimer::PlayerBall, {}, true},
                      ClaimCase{"Pickups/Ammo", Claimer::PlayerBall, {}, true},
                      ClaimCase{"Pickups/Blizzard", Claimer::PlayerBall, {Localization::Get("Blizzard-Key")}, true},
                      ClaimCase{"Pickups/Lightning", Claimer::PlayerBall, {Localization::Get("Lightning-Key")}, true},
                      ClaimCase{"Pickups/Slomo", Claimer::IceRay, {Localization::Get("Slomo-Key")}, true},
                      ClaimCase{"Pickups/Traitor", Claimer::PlayerBall, {}, true},
                      ClaimCase{"Pickups/Doggie", Claimer::PlayerBall, {}, true}));

TEST_F(ArsenalTest, SomePickupsAnnounceThemselvesWhenTheyAppear) {
    // The heart is the one that stays silent. The expected texts follow the order in which the
    // other three are placed.
    for (const char* path : {"Pickups/Slomo", "Pickups/Rocketgun", "Pickups/Lightning", "Pickups/Heart"}) PlacePickup(path);
    Frames(1);
    std::vector<std::string> texts;
    for (const SuperMessage* message : game->guiManager->ShowingSuperMessages()) {
        EXPECT_FLOAT_EQ(message->delay, 0.1f);
        EXPECT_EQ(message->relFontSize, 1);
        texts.push_back(message->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{Localization::Get("Slomo-Key"), Localization::Get("Rocket-Key"),
                                               Localization::Get("Lightning-Key")}));
}

TEST_F(ArsenalTest, APickupGoesAfterItsLifetimeUnlessItIsKept) {
    engine::Ref<Pickup> timed = &PlacePickup("Pickups/Heart");
    engine::Ref<Pickup> kept = &PlacePickup("Rewards/Super Hearts", engine::Vector3(2.0f, 1.2f, 5.0f));
    // 4.9 s and then 5.1 s lie on either side of the heart's lifetime, while the reward is still
    // there after 15.1 s.
    Seconds(4.9f);
    EXPECT_TRUE(timed);
    Seconds(0.2f);
    EXPECT_FALSE(timed);
    Seconds(10.0f);
    EXPECT_TRUE(kept);
}

// Four enemies with the strike's probability at 1: each takes 50, the first 1 s after the
// blizzard appears, the next ones about 0.1 s apart.
TEST_F(ArsenalTest, TheBlizzardStrikesTheChosenEnemiesOneAfterAnother) {
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 4; ++i) enemies.push_back(&StandingEnemy(*game, engine::Vector3(2.0f * i, 0.0f, 12.0f)));
    engine::GameObject* object = engine::GameObject::Create("Blizzard");
    auto* blizzard = object->AddComponent<Blizzard>();
    // Slightly above 1, so that even a random draw of exactly 1 falls below it and no enemy is
    // passed over.
    blizzard->m_deathProbability = 1.01f;
    const int health = enemies[0]->m_health;
    // 0.98 s and 1.02 s enclose the first strike. The second enemy is still unhurt then, since its
    // turn comes about 0.1 s later.
    Seconds(0.98f);
    EXPECT_EQ(enemies[0]->m_health, health);
    Seconds(0.04f);
    EXPECT_EQ(enemies[0]->m_health, health - Blizzard::StrikeDamage);
    EXPECT_EQ(enemies[1]->m_health, health);
    // The remaining three strikes end at about 1.3 s, well within this half second. Each enemy
    // must have lost exactly one strike's damage, so none is hit twice.
    Seconds(0.5f);
    for (Enemy* enemy : enemies) EXPECT_EQ(enemy->m_health, health - Blizzard::StrikeDamage);
}

}  // namespace
}  // namespace rigtest
