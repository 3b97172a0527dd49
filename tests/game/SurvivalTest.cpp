/*
 * Checks survival mode: kills counted into waves, the wait after the last wave, the move to the
 * next checkpoint, stored progress and scores, and the conditions for releasing enemies and
 * hearts. Prepare completes the loaded scene, and a test changes checkpoint values after it but
 * before InitSurvival starts the run. Kills are mostly reported straight to CheckCheckpoint,
 * without a real enemy dying. Results are read from the game, the spawn manager and the saved
 * player data. Tests that change the global time scale set it back to 1 at their end.
 */
#include <string>
#include <vector>

#include "../actors/EnemyWorld.h"
#include "HubFixture.h"
#include "actors/Pickup.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/platform/Json.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Checkpoint.h"
#include "game/PlayerDataJson.h"
#include "game/SpawnpointCooldown.h"
#include "tests/support/TestNames.h"

namespace hubtest {
namespace {

using engine::Vector3;

constexpr int kCheckpoints = 6;

// The survival scene of the hub fixture: six checkpoints of one wave of one kill each (a test
// changes them), markers with canvas groups, flat ground and, at checkpoint 0, one spawn area of
// one waypoint with its cooldown.
class SurvivalTest : public HubTest {
protected:
    // Leaves the game in the menu at checkpoint 0, with no run started. The components are added
    // before the one frame at the end, so that this frame already runs with the complete scene.
    void Prepare() {
        Load({.survival = true, .levels = 3, .checkpoints = kCheckpoints});
        enemytest::BuildGround();
        for (engine::Transform* node : game->checkpoints->children()) {
            auto* checkpoint = node->gameObject().AddComponent<Checkpoint>();
            checkpoint->waveAmount = 1;
            checkpoint->numberOfWaves = 1;
            checkpoint->nextSpawnTime = 1.0f;
            checkpoint->enemies = {&enemytest::EnemyTemplate()};
            node->GetChild(0)->gameObject().AddComponent<engine::CanvasGroup>();
        }
        engine::GameObject* spawns = engine::GameObject::Create("SurvivalSpawns");
        // There is one group for each checkpoint, in the same order, so a group's child index is
        // its checkpoint's number. Only group 0 gets an area.
        for (int n = 0; n < kCheckpoints; ++n) engine::GameObject::Create("Group", &spawns->transform());
        area = &enemytest::CreateArea("Area", {{2.0f, 0.0f, 12.0f}});
        area->transform().SetParent(spawns->transform().GetChild(0));
        area->gameObject().AddComponent<SpawnpointCooldown>();
        spawner().survivalSpawns = &spawns->transform();
        spawner().waves[0].spawnPoints = {Entry()};
        Frames(1);
    }
    // The position stays unset, since survival takes the place from the areas under
    // survivalSpawns.
    static SpawnManager::SpawnPoint Entry() {
        SpawnManager::SpawnPoint entry;
        entry.spawnObject = &enemytest::EnemyTemplate();
        return entry;
    }
    SpawnManager& spawner() const { return *game->spawnManager; }
    Checkpoint& At(int n) const { return *game->checkpoints->GetChild(n)->GetComponent<Checkpoint>(); }
    engine::Transform& Waypoint() const { return *area->transform().GetChild(0); }
    const engine::Transform& RigRoot() const { return *game->mainCamera->transform().parent(); }
    // Kills enough to clear the current checkpoint, then lets the wait run out.
    void Clear() {
        // The reference is taken once, so the number of kills stays that of the checkpoint being
        // cleared even if currentCheckpoint changes on the way. The 40 frames are 0.8 s, longer
        // than the wait of 0.6 s.
        const Checkpoint& checkpoint = At(game->currentCheckpoint);
        for (int kill = 0; kill < checkpoint.waveAmount * checkpoint.numberOfWaves; ++kill) game->CheckCheckpoint();
        Frames(40);
    }
    // Reads the saved text and not game->Data, so a value that was changed in memory but never
    // saved makes the test fail. Text that cannot be read fails it too.
    static PlayerData Stored() {
        PlayerData saved;
        EXPECT_TRUE(engine::Json::FromJsonOverwrite(engine::PlayerPrefs::GetString("playerData"), saved));
        return saved;
    }
    bool Shown(int n) const { return game->checkpoints->GetChild(n)->gameObject().activeSelf(); }
    int EnemiesAlive() const { return spawner().spawnParentEnemies->childCount(); }

    NavigationArea* area = nullptr;
};

TEST_F(SurvivalTest, WavesCountKillsAndTheLastWaveStartsTheWait) {
    Prepare();
    At(0).waveAmount = 5;
    At(0).numberOfWaves = 3;
    game->InitSurvival();
    ASSERT_EQ(spawner().survivalEnemiesLeftInWave, 5);
    for (int kill = 1; kill <= 15; ++kill) {
        // The budget is emptied before each kill, so a 5 afterwards can only come from the refill.
        spawner().survivalEnemiesLeftInWave = 0;
        game->CheckCheckpoint();
        SCOPED_TRACE(kill);
        // Kill 5 ends the first wave: the kill count returns to 0, the wave index becomes 1 and
        // the budget is 5 again. Kill 15 ends the last wave: the wave index goes back to 0 and
        // spawning stops, though the budget is refilled here as well.
        EXPECT_EQ(game->survivalEnemies, kill % 5);
        EXPECT_EQ(spawner().survivalEnemiesLeftInWave, kill % 5 == 0 ? 5 : 0) << "a cleared wave refills the budget";
        EXPECT_EQ(game->survivalCurrentWave, kill < 15 ? kill / 5 : 0);
        EXPECT_EQ(spawner().survivalCanSpawn, kill < 15) << "the 15th kill starts the wait";
    }
    EXPECT_FALSE(Shown(1));
    // The 29 frames are 0.58 s, just inside the wait, and the two after them reach 0.62 s.
    Frames(29);
    EXPECT_EQ(game->gameState, GameState::Game) << "the wait lasts 0.6 s";
    Frames(2);
    EXPECT_EQ(game->gameState, GameState::Menu);
    EXPECT_TRUE(game->inCheckpointMode);
    EXPECT_TRUE(Shown(1)) << "the next checkpoint is offered";
    EXPECT_EQ(Rig().pointerInput, true);
}

// One way to end a run. The checkpoint is an index from 0, while unlocked and stored are counts,
// before and after the run.
struct Unlock {
    const char* name;
    enum class End { Clear, Die, Quit } end;
    int checkpoint;
    int unlocked;
    int stored;
};

class UnlockTable : public SurvivalTest, public ::testing::WithParamInterface<Unlock> {};

TEST_P(UnlockTable, StoresTheCheckpointsReached) {
    const Unlock& u = GetParam();
    Prepare();
    game->Data.unlockedCheckPoints = u.unlocked;
    // Saving first makes the stored count start from the case's value, so a run that should not
    // raise it can be told from one that wrote nothing.
    game->SavePlayerData();
    game->currentCheckpoint = u.checkpoint;
    game->InitSurvival();
    switch (u.end) {
        case Unlock::End::Clear: Clear(); break;
        case Unlock::End::Die: game->GameOver(false); break;
        case Unlock::End::Quit: game->QuitToMenu(); break;
    }
    Frames(2);
    EXPECT_EQ(Stored().unlockedCheckPoints, u.stored);
    EXPECT_EQ(game->Data.unlockedCheckPoints, u.stored);
}

// The stored count is the larger of the old count and the checkpoint's index plus one: dying at
// index 4 with 2 unlocked gives 5, and dying at index 1 with 3 unlocked keeps 3. Clearing the last
// checkpoint differs, since it stores 21 where quitting there stores 6.
INSTANTIATE_TEST_SUITE_P(
    Table, UnlockTable,
    ::testing::Values(Unlock{"ClearFirst", Unlock::End::Clear, 0, 1, 1}, Unlock{"ClearFurthest", Unlock::End::Clear, 1, 1, 2},
                      Unlock{"ClearBehind", Unlock::End::Clear, 2, 4, 4}, Unlock{"ClearLast", Unlock::End::Clear, 5, 2, 21},
                      Unlock{"DieBeyond", Unlock::End::Die, 4, 2, 5}, Unlock{"DieBehind", Unlock::End::Die, 1, 3, 3},
                      Unlock{"QuitBeyond", Unlock::End::Quit, 4, 2, 5}, Unlock{"QuitAtLast", Unlock::End::Quit, 5, 2, 6}),
    test_support::CaseName());

TEST_F(SurvivalTest, TheMoveToTheNextCheckpointRunsWhileTheGameIsFrozen) {
    Prepare();
    game->InitSurvival();
    Clear();
    ASSERT_TRUE(game->inCheckpointMode);
    // With game time stopped, the move can only finish if it runs on real time.
    engine::Time::SetTimeScale(0.0f);
    game->MovePlayerToPointUI(1, 0.2f, true);
    // Ten frames are 0.2 s, as long as the duration passed in, yet the rig has not arrived.
    Frames(10);
    EXPECT_NE(RigRoot().position(), game->checkpoints->GetChild(1)->position()) << "the vignette comes first";
    Frames(20);
    EXPECT_EQ(RigRoot().position(), game->checkpoints->GetChild(1)->position());
    EXPECT_EQ(game->gameState, GameState::Game);
    EXPECT_FALSE(game->inCheckpointMode);
    EXPECT_TRUE(spawner().survivalCanSpawn);
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(game->checkpoints->GetChild(1)->GetChild(0)->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_EQ(Rig().pointerInput, false);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SurvivalTest, APanelMoveIsInstantAndKeepsTheMenu) {
    Prepare();
    ASSERT_EQ(game->gameState, GameState::Menu);
    game->MovePlayerToPointUI(3, 2.0f, false);
    EXPECT_EQ(game->currentCheckpoint, 3);
    // Checked before another frame runs: with false as the last argument the 2 s duration delays
    // nothing.
    EXPECT_EQ(RigRoot().position(), game->checkpoints->GetChild(3)->position());
    Frames(1);
    EXPECT_EQ(game->gameState, GameState::Menu);
}

TEST_F(SurvivalTest, ACheckpointOutsideTheSceneIsRefusedWithAWarning) {
    Prepare();
    const Vector3 before = RigRoot().position();
    // The values are one below the range, one past its end and one far outside.
    for (int bad : {-1, kCheckpoints, 1000}) {
        // A new listener for each index counts that index's warnings alone. The 30 frames leave
        // time for a delayed move to show itself.
        LogLines warnings(engine::LogType::Warning);
        game->MovePlayerToPointUI(bad, 0.2f, true);
        Frames(30);
        EXPECT_EQ(game->currentCheckpoint, 0);
        EXPECT_EQ(RigRoot().position(), before);
        EXPECT_EQ(warnings.lines.size(), 1u) << bad;
    }
    game->InitSurvival();
    // Set directly, past the check in MovePlayerToPointUI, so that CheckCheckpoint itself meets an
    // index without a checkpoint. It must warn and count no kill.
    game->currentCheckpoint = kCheckpoints;
    LogLines warnings(engine::LogType::Warning);
    game->CheckCheckpoint();
    EXPECT_EQ(game->survivalEnemies, 0);
    EXPECT_FALSE(warnings.lines.empty());
}

TEST_F(SurvivalTest, KillsAfterTheGameOverStartNoCheckpointWait) {
    Prepare();
    game->InitSurvival();
    game->GameOver(false);
    // One kill would clear this checkpoint, as it has one wave of one enemy, but the run is
    // already over.
    game->CheckCheckpoint();
    Frames(40);
    EXPECT_FALSE(game->inCheckpointMode);
    EXPECT_FALSE(Shown(1));

    game->InitSurvival();
    game->CheckCheckpoint();
    // Five frames are 0.1 s, so the game over falls inside the 0.6 s wait. The 40 frames after it
    // outlast what is left.
    Frames(5);
    game->GameOver(false);
    Frames(40);
    EXPECT_FALSE(game->inCheckpointMode) << "a wait that outlives its run offers nothing";
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(game->gameState, GameState::Menu);
}

TEST_F(SurvivalTest, ASurvivalGameOverSavesItsHighScore) {
    Prepare();
    // The rows build on one another through the same save: 100 is played against a best of 1234
    // and must neither replace it nor leave the highscore text of the run before on show.
    for (const auto& [score, best] : {std::pair{1234, 1234}, std::pair{100, 1234}, std::pair{1500, 1500}}) {
        game->InitSurvival();
        game->CurrentRun()->score = score;
        game->GameOver(false);
        Frames(2);
        EXPECT_EQ(Stored().survivalScore, best);
        EXPECT_EQ(game->guiManager->survivalNewHighscoreText->activeSelf(), score == best);
    }
}

// The defaults describe an open gate, and each closed case changes a single field, so a failure
// points at one condition.
struct Gate {
    const char* name;
    bool canSpawn = true;
    int budget = 1;
    bool taken = false;
    bool cooling = false;
};

class SpawnGate : public SurvivalTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(SpawnGate, ReleasesOnlyAtAFreeRestedAreaWithinTheBudget) {
    const Gate& g = GetParam();
    Prepare();
    game->InitSurvival();
    // Set after InitSurvival, because starting the run fills in the budget and the spawn flag
    // itself.
    spawner().survivalCanSpawn = g.canSpawn;
    spawner().survivalEnemiesLeftInWave = g.budget;
    // A plain object under the waypoint is enough to make it taken.
    if (g.taken) engine::GameObject::Create("Something", &Waypoint());
    if (g.cooling) area->GetComponent<SpawnpointCooldown>()->StartCooldown();
    const bool open = g.canSpawn && g.budget > 0 && !g.taken && !g.cooling;
    // No frame runs between the attempts. With the gate open, the first one uses up the budget of
    // 1, starts the cooldown and takes the waypoint, so the other eleven release nothing.
    for (int attempt = 0; attempt < 12; ++attempt) spawner().SpawnAtSpawnpoint(Entry());
    ASSERT_EQ(EnemiesAlive(), open ? 1 : 0);
    if (!open) return;
    EXPECT_EQ(spawner().survivalEnemiesLeftInWave, 0);
    EXPECT_TRUE(area->GetComponent<SpawnpointCooldown>()->isCooling);
    auto* enemy = spawner().spawnParentEnemies->GetChild(0)->GetComponent<Enemy>();
    EXPECT_NEAR(glm::length(enemy->transform().position() - Waypoint().position()), 0.0f, 0.2f);
    ASSERT_TRUE(enemy->survivalParent);
    EXPECT_EQ(enemy->survivalParent->transform().parent(), &Waypoint()) << "its marker takes the waypoint";
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnGate,
                         ::testing::Values(Gate{.name = "Open"}, Gate{.name = "SpawningOff", .canSpawn = false},
                                           Gate{.name = "BudgetUsedUp", .budget = 0}, Gate{.name = "Taken", .taken = true},
                                           Gate{.name = "Cooling", .cooling = true}),
                         test_support::CaseName());

TEST_F(SurvivalTest, AttemptsComeAtTheCheckpointsPeriodInGameTime) {
    Prepare();
    At(0).nextSpawnTime = 0.5f;
    At(0).waveAmount = 10;
    game->InitSurvival();
    int attempts = 0;
    for (int frame = 0; frame < 110; ++frame) {
        const float before = game->CurrentRun()->spawnTimer;
        Frames(1);
        // The timer grows with game time and falls back at an attempt, so a drop marks one.
        // Enemies would be the wrong thing to count, as the first one takes the only waypoint. In
        // 110 frames, 2.2 s, the period of 0.5 s fits four times.
        if (game->CurrentRun()->spawnTimer < before) ++attempts;
    }
    EXPECT_EQ(attempts, 4) << "an attempt every 0.5 s of 2.2 s";
}

struct Rest {
    const char* name;
    float timeScale;
};

class CooldownTable : public SurvivalTest, public ::testing::WithParamInterface<Rest> {};

TEST_P(CooldownTable, RestsTwoSecondsOfRealTime) {
    Prepare();
    auto& cooldown = *area->GetComponent<SpawnpointCooldown>();
    engine::Time::SetTimeScale(GetParam().timeScale);
    cooldown.StartCooldown();
    // 98 frames are 1.96 s and three more make 2.02 s, on either side of the two seconds. The same
    // counts hold at each time scale, even with the game frozen.
    Frames(98);
    EXPECT_TRUE(cooldown.isCooling);
    Frames(3);
    EXPECT_FALSE(cooldown.isCooling);
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, CooldownTable,
                         ::testing::Values(Rest{"Normal", 1.0f}, Rest{"SlowMotion", 0.3f}, Rest{"Frozen", 0.0f}),
                         test_support::CaseName());

const engine::Template& HeartTemplate() {
    static const engine::Template& prefab = engine::Resources::Register("Test/Heart", [](engine::GameObject& root) {
        root.AddComponent<Pickup>()->m_pickupType = Pickup::PickupType::Heart;
    });
    return prefab;
}

TEST_F(SurvivalTest, HeartsComeWithinTheCheckpointsBudgetWhichAFailedRunGivesBack) {
    Prepare();
    At(0).pickups = {&HeartTemplate()};
    At(0).numberOfHearts = 2;
    game->InitSurvival();
    std::vector<engine::GameObject*> slots;
    for (int i = 0; i < 3; ++i) slots.push_back(engine::GameObject::Create("Slot"));
    // Each heart uses one of the checkpoint's two, so the third call returns false and leaves its
    // slot empty.
    EXPECT_TRUE(spawner().SpawnPickupObjectSurvival(1, 0, &slots[0]->transform()));
    EXPECT_TRUE(spawner().SpawnPickupObjectSurvival(1, 0, &slots[1]->transform()));
    EXPECT_FALSE(spawner().SpawnPickupObjectSurvival(1, 0, &slots[2]->transform())) << "the budget is used up";
    EXPECT_EQ(slots[2]->transform().childCount(), 0);
    EXPECT_EQ(slots[0]->transform().GetChild(0)->localPosition(), Vector3(0.0f, 2.5f, 0.0f));
    game->GameOver(false);
    // The count reads 2 again after the game over, so a retry does not start with the hearts of
    // the failed run missing.
    EXPECT_EQ(At(0).numberOfHearts, 2);
}

TEST_F(SurvivalTest, CheckpointsLabelThemselvesWithTheirNumber) {
    Prepare();
    engine::GameObject& third = game->checkpoints->GetChild(2)->gameObject();
    auto* label = engine::GameObject::Create("Number", &third.transform())->AddComponent<engine::Text>();
    At(2).checkpointNumber = label;
    // The label was assigned after the checkpoint first became active; switching the object off
    // and on makes it write its number, index 2 plus one.
    third.SetActive(false);
    third.SetActive(true);
    EXPECT_EQ(label->text(), "3");
}

// What the test's fireworks template makes.
class Firework : public engine::Component {};

// Counts the fireworks that exist now, which equals the number fired as long as none has been
// removed.
int Fireworks() { return static_cast<int>(engine::FindObjectsOfType<Firework>().size()); }

TEST_F(SurvivalTest, TheFinishShowsTheRunsOwnScoreAndFiresTenFireworksInRealTime) {
    Prepare();
    static const engine::Template& fireworks =
        engine::Resources::Register("Test/Fireworks", [](engine::GameObject& root) { root.AddComponent<Firework>(); });
    game->survivalFireworks = &fireworks;
    game->DynamicData.levelIndex = 1;
    game->currentCheckpoint = kCheckpoints - 1;
    game->InitSurvival();
    game->CurrentRun()->score = 777;
    // A different score in the wave data shows which of the two is used: the end screen, the save
    // and the leaderboard must all have the run's 777.
    game->DynamicData.waveData[0].score = 5;
    Clear();
    EXPECT_EQ(game->gameState, GameState::Menu);
    EXPECT_EQ(game->guiManager->survivalEndscore->text(), "777");
    EXPECT_EQ(Stored().survivalScore, 777);
    EXPECT_EQ(Stored().unlockedCheckPoints, 21);
    ASSERT_FALSE(game->leaderboards->submissions.empty());
    EXPECT_EQ(game->leaderboards->submissions.front().leaderboardId, "dlc_0");
    EXPECT_EQ(game->leaderboards->submissions.front().score, 777);
    engine::Time::SetTimeScale(0.0f);
    // The wait ends after about 30 of the 40 frames in Clear, so the first firework has been up
    // for about 0.2 s here.
    const int first = Fireworks();
    EXPECT_GE(first, 1);
    // 200 frames add 4 s, which makes 4.2 s since the first firework: five more at 0.8 s intervals
    // give 6. After 8.2 s the interval alone would give 11, so the 10 is the limit.
    Frames(200);
    EXPECT_EQ(Fireworks(), 6) << "0.8 s apart, the game frozen or not";
    Frames(200);
    EXPECT_EQ(Fireworks(), 10);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace hubtest
