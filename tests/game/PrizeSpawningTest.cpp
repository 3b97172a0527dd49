/*
 * Checks what the spawner puts into the scene, how presents and pickups leave it again, and in
 * which order the gradual clean-up works. SetUp replaces the spawner's templates and slots with
 * small ones, so the tests can count objects under known parents. Spawning reads the allowances in
 * the current run and the free slots; presents in turn raise that run's score and its ceiling.
 * Because some choices are random, the tests check counts, sums and limits rather than which slot
 * was picked.
 */
#include <map>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "actors/Pickup.h"
#include "actors/Scores.h"
#include "actors/Snowball.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "ui/SuperMessage.h"

namespace hubtest {
namespace {

// The collider gives the present a body and Scores carries its worth. SetUp uses a different worth
// for each size: 400 small, 300 medium, 200 big.
void Present(engine::GameObject& root, int score) {
    root.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    root.AddComponent<Scores>()->score = score;
}

void PickupOf(engine::GameObject& root, Pickup::PickupType type) {
    root.AddComponent<Pickup>()->m_pickupType = type;
}

// The hub's scene with present and pickup slots and small templates of each.
class PrizeSpawningTest : public HubTest {
protected:
    // Templates are registered before they are loaded, and the spawner is taken after Load has
    // built the scene. Everything is assigned before the first frame, so that the game starts with
    // these templates and slots.
    void SetUp() override {
        using engine::Resources;
        Resources::Register("Test/Small", [](engine::GameObject& root) { Present(root, 400); });
        Resources::Register("Test/Medium", [](engine::GameObject& root) { Present(root, 300); });
        Resources::Register("Test/Big", [](engine::GameObject& root) { Present(root, 200); });
        // A kind is an index into m_pickupPrefabList, so the templates must be added in kind
        // order. They all carry the Heart type, hence the tests tell kinds apart by index and not
        // by the spawned pickup.
        for (int kind = 0; kind < SpawnManager::PickupKinds; ++kind) {
            Resources::Register("Test/Pickup " + std::to_string(kind),
                                [](engine::GameObject& root) { PickupOf(root, Pickup::PickupType::Heart); });
        }
        Resources::Register("Test/Super Reward", [](engine::GameObject& root) { PickupOf(root, Pickup::PickupType::Heart); });
        Load();
        spawner = game->spawnManager.get();
        spawner->m_scoresSmallPrefab = Resources::Load("Test/Small");
        spawner->m_scoresMediumPrefab = Resources::Load("Test/Medium");
        spawner->m_scoresBigPrefab = Resources::Load("Test/Big");
        for (int kind = 0; kind < SpawnManager::PickupKinds; ++kind) {
            spawner->m_pickupPrefabList.push_back(Resources::Load("Test/Pickup " + std::to_string(kind)));
        }
        spawner->m_superPickupPrefabList = {Resources::Load("Test/Super Reward")};
        spawner->m_scoresSpawnPositions = &Slots("Present Slots", 3);
        spawner->m_pickupSpawnPositions = &Slots("Pickup Slots", 2);
        spawner->m_superPickupSpawnPosition = &Slots("Reward", 0);
        spawner->m_superPickupSpawnPosition2 = &Slots("Reward 2", 0);
        Frames(1);
    }

    // Builds a parent with count children spaced one unit apart on x. With a count of 0 the parent
    // itself is the spot, as for the two rewards.
    static engine::Transform& Slots(const char* name, int count) {
        engine::GameObject* parent = engine::GameObject::Create(name);
        for (int i = 0; i < count; ++i) {
            engine::GameObject::Create("Slot", &parent->transform())->transform().SetPosition(engine::Vector3(i, 2.0f, 6.0f));
        }
        return parent->transform();
    }
    // Looks only below the pickup slots, so rewards at their own spots are not counted.
    int PickupsPlaced() const {
        return static_cast<int>(spawner->m_pickupSpawnPositions->gameObject().GetComponentsInChildren<Pickup>().size());
    }

    SpawnManager* spawner = nullptr;
};

// Rolls 1 to 59 give a big present, 60 to 89 a medium and 90 to 99 a small one. The table tests
// both ends of each band and the rolls just outside, which give none.
TEST_F(PrizeSpawningTest, APresentsSizeFollowsItsRoll) {
    const std::map<int, const char*> bands{{-1, nullptr},       {0, nullptr},        {1, "Test/Big"},
                                           {59, "Test/Big"},    {60, "Test/Medium"}, {89, "Test/Medium"},
                                           {90, "Test/Small"},  {99, "Test/Small"},  {100, nullptr}};
    for (const auto& [roll, path] : bands) {
        EXPECT_EQ(spawner->PresentFor(roll), path ? engine::Resources::Load(path) : nullptr) << roll;
    }
}

TEST_F(PrizeSpawningTest, PresentsFillFreeSlotsAndRaiseTheScoreCeiling) {
    int placed = 0;
    int ceiling = 0;
    // Five releases for three slots: the surplus ones must neither double up in a slot nor raise
    // the ceiling.
    for (int release = 0; release < 5; ++release) {
        spawner->SpawnScore();
        placed = static_cast<int>(engine::FindObjectsOfType<Scores>().size());
        EXPECT_LE(placed, 3);
    }
    EXPECT_EQ(placed, 3) << "every slot holds one present";
    // A local position of zero shows that each present sits exactly on its parent slot. The sum of
    // their scores has to equal maxScore, for example 600 for three big ones.
    for (const Scores* present : engine::FindObjectsOfType<Scores>()) {
        ceiling += present->score;
        EXPECT_EQ(present->transform().localPosition(), engine::Vector3(0.0f));
    }
    EXPECT_EQ(game->CurrentRun()->maxScore, ceiling);
}

TEST_F(PrizeSpawningTest, APresentIsClaimedOnceByThePlayersBallAndOtherwiseTimesOut) {
    spawner->SpawnScore();
    spawner->SpawnScore();
    std::vector<Scores*> presents = engine::FindObjectsOfType<Scores>();
    ASSERT_GE(presents.size(), 1u);
    Scores& present = *presents.front();
    auto* ball = engine::GameObject::Create("Snowball")->AddComponent<Snowball>();
    // The collider sits on the ball's own object, which lets the present get from the contact to
    // the Snowball.
    auto* collider = ball->gameObject().AddComponent<engine::SphereCollider>();
    engine::Collision contact;
    contact.collider = collider;
    ball->thrownByEnemy = true;
    present.OnCollisionEnter(contact);
    EXPECT_FALSE(present.claimed()) << "an enemy's ball claims nothing";
    ball->thrownByEnemy = false;
    const int score = game->CurrentRun()->score;
    // The same contact arrives twice, yet score and parcelsClaimed may rise only once.
    present.OnCollisionEnter(contact);
    present.OnCollisionEnter(contact);
    EXPECT_EQ(game->CurrentRun()->score, score + present.score);
    EXPECT_EQ(game->CurrentRun()->parcelsClaimed, 1);
    ASSERT_FALSE(game->guiManager->ShowingSuperMessages().empty());
    EXPECT_EQ(game->guiManager->ShowingSuperMessages().back()->text, std::to_string(present.score));
    // With the time scale at zero the lifetime does not run, so 400 frames remove the claimed
    // present alone. Restoring the scale lets the others run out.
    engine::Time::SetTimeScale(0.0f);
    Frames(400);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(engine::FindObjectsOfType<Scores>().size(), presents.size() - 1) << "time standing still keeps a present";
    Frames(251);
    EXPECT_TRUE(engine::FindObjectsOfType<Scores>().empty());
}

// Allowances by kind index, the template count, and the kinds that may then come.
TEST_F(PrizeSpawningTest, OnlyKindsWithAnAllowanceAndATemplateMayAppear) {
    struct Case {
        const char* what;
        std::vector<int> allowed;  // kind indices given an allowance of 1
        int templates;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"nothing allowed", {}, 12, {}},
        {"hearts", {1}, 12, {1}},
        {"snowguns and lightnings", {0, 11}, 12, {0, 11}},
        {"rocket guns past the templates", {10}, 10, {}},
        {"every kind", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    // Kept as a full copy because the resize below cuts or pads the spawner's list for each case.
    const std::vector<const engine::Template*> all = spawner->m_pickupPrefabList;
    for (const Case& c : cases) {
        WaveData run;
        // The position in this list is the kind index, which is not WaveData's member order: 1 is
        // hearts and 5 is double snowguns. Changing the order here would give the allowance to
        // another kind.
        std::vector<int WaveData::*> fields{&WaveData::snowgunsLeft,       &WaveData::heartsLeft,   &WaveData::shieldsLeft,
                                            &WaveData::blizzardsLeft,      &WaveData::superHeartsLeft,
                                            &WaveData::doubleSnowgunsLeft, &WaveData::icegunsLeft,
                                            &WaveData::doggiesLeft,        &WaveData::slomosLeft,   &WaveData::traitorsLeft,
                                            &WaveData::rocketgunsLeft,     &WaveData::lightningsLeft};
        for (const int kind : c.allowed) run.*fields[static_cast<std::size_t>(kind)] = 1;
        spawner->m_pickupPrefabList = all;
        // Ten templates cover indices 0 to 9, so kind 10 drops out. A thirteenth template adds no
        // kind, since there is no allowance for it.
        spawner->m_pickupPrefabList.resize(static_cast<std::size_t>(c.templates), all.front());
        // The 99 must be gone afterwards: the call replaces the list's content rather than adding
        // to it.
        std::vector<int> kinds{99};
        spawner->AllowedPickupKinds(run, kinds);
        EXPECT_EQ(kinds, c.kinds) << c.what;
    }
}

// Shields count as an allowed kind in the table above, but SpawnPickup places none and sets their
// allowance to 0. Hearts keep their allowance of 1 however often they come; the number of free
// slots is the limit, and a full set gives slot -1.
TEST_F(PrizeSpawningTest, ShieldsNeverComeAndAnAllowanceIsNotUsedUp) {
    WaveData& run = *game->CurrentRun();
    run.shieldsLeft = 3;
    spawner->SpawnPickup();
    EXPECT_EQ(PickupsPlaced(), 0);
    EXPECT_EQ(run.shieldsLeft, 0);
    run.heartsLeft = 1;
    spawner->SpawnPickup();
    spawner->SpawnPickup();
    spawner->SpawnPickup();
    EXPECT_EQ(PickupsPlaced(), 2) << "one per free slot";
    EXPECT_EQ(run.heartsLeft, 1);
    EXPECT_EQ(spawner->GetRandomFreePickupSlot(), -1);
}

TEST_F(PrizeSpawningTest, ARewardComesTwiceWithDoublePowerUpsAndClearingsKeepOrTakeIt) {
    Config().SetValue("double_powerups", true);
    spawner->SpawnSuperPickup(spawner->GetRandomRewardIndex());
    // Index 7 lies beyond the single reward template and must place nothing. The total below is
    // therefore two rewards and one ordinary pickup.
    spawner->SpawnSuperPickup(7);
    game->CurrentRun()->heartsLeft = 1;
    spawner->SpawnPickup();
    spawner->SpawnScore();
    spawner->SpawnScore();
    std::vector<Pickup*> pickups = engine::FindObjectsOfType<Pickup>();
    ASSERT_EQ(pickups.size(), 3u);
    for (const engine::Transform* spot : {spawner->m_superPickupSpawnPosition.get(), spawner->m_superPickupSpawnPosition2.get()}) {
        ASSERT_EQ(spot->childCount(), 1);
        EXPECT_EQ(spot->GetChild(0)->localScale(), engine::Vector3(SpawnManager::RewardScale));
    }
    game->KillAllPickups();
    // Destroyed objects are gone only once the frame has passed, so the counts are taken after it.
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<Pickup>().size(), 2u) << "the rewards stay";
    EXPECT_TRUE(engine::FindObjectsOfType<Scores>().empty());
    game->KillADPickups();
    Frames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<Pickup>().empty());
}

// Four enemies in survival vanish one by one, the last spawned first and each with its
// spawn-point marker, then the pickups, then the balls; a second start replaces the first.
TEST_F(PrizeSpawningTest, TheGradualCleanUpTakesTheEnemiesLastFirstThenPickupsThenBalls) {
    game->survivalMode = true;
    // Both lists share their index and hold references that turn false when the object is
    // destroyed, which is how each disappearance is seen.
    std::vector<engine::Ref<engine::GameObject>> enemies;
    std::vector<engine::Ref<engine::GameObject>> markers;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Enemy", spawner->spawnParentEnemies.get());
        auto* enemy = object->AddComponent<Enemy>();
        enemy->survivalParent = engine::GameObject::Create("Marker");
        enemies.emplace_back(object);
        markers.push_back(enemy->survivalParent);
    }
    game->CurrentRun()->heartsLeft = 1;
    spawner->SpawnPickup();
    engine::GameObject::Create("Ball", spawner->spawnParentSnowballs.get())->AddComponent<Snowball>();
    game->CleanSceneKindly();
    // If both routines ran side by side, enemies would vanish at twice the pace and enemies[1]
    // would already be gone at its check.
    game->CleanSceneKindly();
    // Checks fall between the steps: enemy 3 is gone after frame 1, enemy 2 by frame 8 and enemy 0
    // by frame 18. The pickup is gone by frame 26 and the ball by frame 34.
    Frames(1);
    EXPECT_FALSE(enemies[3]);
    EXPECT_FALSE(markers[3]);
    EXPECT_TRUE(enemies[2]);
    Frames(7);
    EXPECT_FALSE(enemies[2]);
    EXPECT_TRUE(enemies[1]) << "one routine, 0.1 s a step";
    Frames(10);
    EXPECT_FALSE(enemies[0]);
    EXPECT_EQ(PickupsPlaced(), 1);
    Frames(8);
    EXPECT_EQ(PickupsPlaced(), 0);
    EXPECT_EQ(spawner->spawnParentSnowballs->childCount(), 1);
    Frames(8);
    EXPECT_EQ(spawner->spawnParentSnowballs->childCount(), 0);
}

}  // namespace
}  // namespace hubtest
