/*
 * Drives the hub through starting, retrying, losing and leaving a level, and checks its state, its
 * analytics reports and the objects it leaves behind. A table test brings a loaded hub to a
 * starting state, performs one action and compares the state, the quit board and the reports. The
 * single tests follow side effects on the rig, the time scale, popups, fireworks, the hat, the
 * streak timer and the pointer. Each test loads the scene and steps a frame before it acts on the
 * hub, because the hub starts on its first frame.
 */
#include <functional>

#include "HubFixture.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/time/Time.h"
#include "ui/HUDPopup.h"
#include "tests/support/TestNames.h"

namespace hubtest {
namespace {

// One row of the table. `before` and `act` run back to back with no frame between them, so a row
// must not count on a step separating the two.
struct Transition {
    const char* name;
    bool survival;
    std::function<void(Game&)> before;  // brings the hub to the starting state
    std::function<void(Game&)> act;
    GameState state;
    bool quitBoardShown;
    std::vector<std::string> reports;  // analytics reports of `act`, in order
};

void Nothing(Game&) {}
void StartLevel(Game& game) { game.InitLevel(); }

class GameFlowTest : public HubTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(GameFlowTest, MovesToItsState) {
    const Transition& t = GetParam();
    // Survival rows get three checkpoints, the others none.
    Load({.survival = t.survival, .checkpoints = t.survival ? 3 : 0});
    Frames(1);
    t.before(*game);
    // Drops GameStart and whatever `before` reported. Without this the TryAgainInGame row would
    // also see the LevelStart of its own setup.
    analytics->reports.clear();

    t.act(*game);
    Frames(1);

    EXPECT_EQ(game->gameState, t.state);
    EXPECT_EQ(game->guiManager->quitToMenu->activeSelf(), t.quitBoardShown);
    EXPECT_EQ(analytics->Names(), t.reports);
}

// GameOver(false) ends in the Menu state, not in GameState::GameOver, and reports LevelFail before
// GameOver. NewMenu and NewGame are expected to report nothing, so an empty list in a row is a
// check and not a gap.
INSTANTIATE_TEST_SUITE_P(
    Table, GameFlowTest,
    ::testing::Values(
        Transition{"InitLevelFromMenu", false, Nothing, StartLevel, GameState::Game, true, {"LevelStart"}},
        Transition{"TryAgainInGame", false, StartLevel, [](Game& g) { g.TryAgain(); }, GameState::Game, true,
                   {"Custom:level_tryagain", "LevelStart"}},
        Transition{"QuitToMenuInGame", false, StartLevel, [](Game& g) { g.QuitToMenu(); }, GameState::Menu, false,
                   {"LevelQuit"}},
        Transition{"QuitToMenuInSurvival", true, StartLevel, [](Game& g) { g.QuitToMenu(); }, GameState::Menu, false,
                   {"LevelQuit"}},
        Transition{"GameOverInGame", false, StartLevel, [](Game& g) { g.GameOver(false); }, GameState::Menu, false,
                   {"LevelFail", "GameOver"}},
        Transition{"NewMenuInGame", false, StartLevel, [](Game& g) { g.NewMenu(false); }, GameState::Menu, false,
                   {}},
        Transition{"NewGameKeepsState", false, StartLevel, [](Game& g) { g.NewGame(); }, GameState::Game, true, {}}),
    test_support::CaseName());

TEST_F(HubTest, LevelStartAndReturnToMenuDriveTheRig) {
    Load();
    Frames(1);
    game->DynamicData.levelIndex = 1;
    game->InitLevel();
    // Checked without a frame in between: InitLevel itself must turn the pointer off and choose
    // the wave.
    EXPECT_EQ(Rig().pointerInput, false);
    EXPECT_EQ(game->spawnManager->currentWaveIndex, 1);
    EXPECT_EQ(analytics->reports.back().levelIndex, 1);
    // 50 frames of 0.02 s make the one second expected on the run's timer.
    Frames(50);
    EXPECT_NEAR(game->CurrentRun()->timer, 1.0f, 1e-4f);

    game->QuitToMenu();
    EXPECT_EQ(Rig().pointerInput, true);
    EXPECT_EQ(game->guiManager->currentIndex(), 2) << "the pre-level screen";
    // A reference into the provider's vector, valid only until the next report is added, so no
    // frame runs while it is in use.
    const auto& quit = analytics->reports.back();
    // Stops the test here if the data is empty, since the next lines index its first entry.
    ASSERT_EQ(quit.data.size(), 1u);
    EXPECT_EQ(quit.data[0].first, "quit_button");
    EXPECT_EQ(std::get<bool>(quit.data[0].second), true);
}

TEST_F(HubTest, QuitToMenuClosesAnOpenTutorialPopup) {
    Load();
    Frames(1);
    game->InitLevel();
    engine::Ref<engine::GameObject> popup = engine::GameObject::Create("Popup");
    popup->AddComponent<HUDPopup>();
    Frames(10);
    game->QuitToMenu();
    EXPECT_EQ(game->gameState, GameState::Menu);
    // 51 frames are 1.02 s, just past the second the popup takes to close. The Ref then tests
    // false because its object is gone.
    Frames(51);
    EXPECT_FALSE(popup) << "closed over its second";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->isLookingAtPopup);
}

TEST_F(HubTest, TheBackKeyQuitsAtOnceInAnyStateWithoutSaving) {
    auto script = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(script);
    Load();
    Frames(1);
    for (const bool inLevel : {false, true}) {
        if (inLevel) game->InitLevel();
        // The first pass leaves a quit request behind, which would make the check before the key
        // press fail in the second.
        engine::Application::ClearQuitRequest();
        const std::string saved = engine::PlayerPrefs::GetString("playerData");
        Frames(3);
        EXPECT_FALSE(engine::Application::IsQuitRequested());
        // The tap is set for the coming frame, the one that the next Frames(1) steps.
        script->Tap(engine::Time::frameCount() + 1, engine::KeyCode::Escape);
        Frames(1);
        EXPECT_TRUE(engine::Application::IsQuitRequested()) << (inLevel ? "in a level" : "in the menu");
        EXPECT_EQ(engine::PlayerPrefs::GetString("playerData"), saved);
    }
}

TEST_F(HubTest, MenuDuringSlowMotionRestoresTimeScale) {
    Load();
    Frames(1);
    game->InitLevel();
    // Slow motion is set up by hand, flag and time scale both, because NewMenu has to undo both.
    game->isSlowmotion = true;
    engine::Time::SetTimeScale(0.3f);
    game->NewMenu(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->isSlowmotion);
}

TEST_F(HubTest, StartingALevelAgainReplacesTheFireworks) {
    // An empty builder is enough, since the copies are counted by name only.
    engine::Resources::Register("Test/Fireworks", [](engine::GameObject&) {});
    Load();
    game->fireworks = engine::Resources::Load("Test/Fireworks");
    Frames(1);
    game->InitLevel();
    Frames(1);
    game->TryAgain();
    Frames(1);
    int sets = 0;
    // The comparison adds 1 for each match. Two level starts must leave exactly one set: 2 would
    // mean the old one stayed, 0 that none was made.
    for (const auto& object : world.objects()) sets += object->name() == "Fireworks(Clone)";
    EXPECT_EQ(sets, 1);
}

TEST_F(HubTest, MenuClearsEnemiesAndReplacesTheHat) {
    engine::Resources::Register("Test/snowmanhat", [](engine::GameObject&) {});
    Load();
    game->spawnManager->m_hat = engine::Resources::Load("Test/snowmanhat");
    Frames(1);
    engine::Ref<engine::GameObject> enemy = engine::GameObject::Create("Enemy", game->spawnManager->spawnParentEnemies.get());
    // The second call is the one that tests replacement: after a single call, one hat would be
    // right even if old hats were left in place.
    game->NewMenu(false);
    game->NewMenu(false);
    Frames(1);
    EXPECT_FALSE(enemy);
    int hats = 0;
    // Looks only below the hub's own object, so the hat must be parented there to be counted.
    for (engine::GameObject* object : game->gameObject().Hierarchy(true)) hats += object->name() == "snowmanhat(Clone)";
    EXPECT_EQ(hats, 1);
}

TEST_F(HubTest, KillStreakTimerRunsOnlyInGameWithAStreak) {
    struct Case {
        GameState state;
        int counter;
        bool runs;
    };
    Load();
    Frames(1);
    for (const Case c : {Case{GameState::Game, 1, true}, Case{GameState::Game, 0, false},
                         Case{GameState::Menu, 2, false}, Case{GameState::PreMenu, 2, false},
                         Case{GameState::GameOver, 2, false}}) {
        // State and counter are written directly, past the usual transitions, and the timer is
        // zeroed so that no case inherits time from the one before.
        game->gameState = c.state;
        game->CurrentRun()->killStreakCounter = c.counter;
        game->CurrentRun()->killStreakTimer = 0.0f;
        Frames(5);
        // Five frames of 0.02 s give 0.1 when the timer runs.
        EXPECT_NEAR(game->CurrentRun()->killStreakTimer, c.runs ? 0.1f : 0.0f, 1e-4f) << static_cast<int>(c.state);
    }
}

TEST_F(HubTest, QuitBoardKeepsPointerBetweenCheckpoints) {
    struct Case {
        bool canSpawn;
        bool asked;
        bool pointer;
    };
    Load({.survival = true, .checkpoints = 3});
    Frames(1);
    game->currentCheckpoint = 1;
    // In these cases the pointer is on when it is asked for or when nothing can spawn: with
    // spawning on and no request it goes off.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        game->spawnManager->survivalCanSpawn = c.canSpawn;
        game->EnableQuitToMenu(c.asked);
        EXPECT_EQ(Rig().pointerInput, c.pointer);
    }
    // BuildScene puts child 1 at local z 5 * (1 + 1) = 10; the board must appear at that
    // checkpoint, 1.1 lower.
    const engine::Vector3 expected = game->checkpoints->GetChild(1)->position() - engine::Vector3(0.0f, 1.1f, 0.0f);
    EXPECT_EQ(game->guiManager->quitToMenu->transform().position(), expected);
}

}  // namespace
}  // namespace hubtest
