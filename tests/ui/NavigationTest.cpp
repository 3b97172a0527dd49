#include <optional>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Transform.h"

namespace uitest {
namespace {

using hubtest::RecordingLeaderboardService;

struct TownScreen {
    int number;
    std::optional<std::string> refresh;  // the leaderboard refreshed on entry, if any
    bool totalScoreLabel;                // else the level-score label
};

TEST_F(InterfaceTest, EachTownScreenScrollsIntoViewWithItsLeaderboard) {
    LoadScene({.levels = 4});
    // The index goes into the board's name, so the level screens below must ask for level_2.
    game->DynamicData.levelIndex = 2;
    const TownScreen screens[] = {
        {0, "global", true},    {1, "global", true},    {2, "level_2", false}, {3, "level_2", false},
        {4, std::nullopt, false}, {5, "level_2", false}, {6, "level_2", false}, {7, "level_2", false},
    };
    for (const TownScreen& s : screens) {
        SCOPED_TRACE("screen " + std::to_string(s.number));
        // The list keeps growing over the loop, so the size before each switch is needed to tell
        // one new refresh from none.
        const auto refreshesBefore = Gui().leaderboardRefreshes().size();
        Gui().SwitchState(s.number);
        Seconds(0.4f);
        const engine::Vector3 panel = Gui().uiStates[s.number]->transform().localPosition();
        const engine::Vector3 root = Gui().scrollRoot->transform().localPosition();
        // The panels stay where they are and their root moves the opposite way: a panel at x = 10
        // is in view when the root is at x = -10.
        EXPECT_NEAR(root.x, -panel.x, 1e-3f);
        EXPECT_NEAR(root.y, -panel.y, 1e-3f);
        EXPECT_EQ(ActiveScreens(Gui().uiStates), std::vector<int>{s.number});
        EXPECT_EQ(Gui().currentIndex(), s.number);
        const auto& refreshes = Gui().leaderboardRefreshes();
        if (s.refresh) {
            ASSERT_EQ(refreshes.size(), refreshesBefore + 1);
            EXPECT_EQ(refreshes.back(), std::make_pair(*s.refresh, false));
        } else {
            EXPECT_EQ(refreshes.size(), refreshesBefore);
        }
        EXPECT_EQ(Active(Gui().totalScoreText), s.totalScoreLabel);
        EXPECT_EQ(Active(Gui().levelScoreText), !s.totalScoreLabel);
    }
}

TEST_F(InterfaceTest, InSurvivalOnlyTheMapScreensRefreshTheSurvivalBoard) {
    LoadScene({.survival = true, .checkpoints = 3});
    // Switched off by hand so that the later check means something: screen 2 leaves the board off
    // and screen 0 must turn it on itself.
    Gui().leaderboard->gameObject().SetActive(false);
    Gui().SwitchState(2);
    Seconds(0.4f);
    EXPECT_TRUE(Gui().leaderboardRefreshes().empty());
    EXPECT_FALSE(Active(Gui().leaderboard));
    Gui().SwitchState(0);
    EXPECT_TRUE(Active(Gui().leaderboard));
    EXPECT_EQ(Gui().leaderboardRefreshes(), (std::vector<std::pair<std::string, bool>>{{"dlc_0", false}}));
}

// Going back swaps the current and previous numbers. After a switch from 0 to 7, one back gives 0
// with 7 behind it, and a second gives 7 again. A previous number of -1 means that there is
// nothing to go back to, and the call changes nothing.
TEST_F(InterfaceTest, BackGoesToThePreviousScreenAndTwoBacksReturn) {
    LoadScene();
    Gui().SwitchToPreviousState();
    EXPECT_EQ(Gui().currentIndex(), 0) << "nothing before the first switch";
    EXPECT_EQ(Gui().previousIndex(), -1);
    Gui().SwitchState(7);
    Gui().SwitchToPreviousState();
    EXPECT_EQ(Gui().currentIndex(), 0);
    Gui().SwitchToPreviousState();
    EXPECT_EQ(Gui().currentIndex(), 7);
    // No frame ran between the three switches, so their scrolls overlap. The numbers were right at
    // once, but the panels can be judged only after the scroll time.
    Seconds(0.4f);
    EXPECT_EQ(ActiveScreens(Gui().uiStates), std::vector<int>{7}) << "the later of overlapping scrolls wins";
}

TEST_F(InterfaceTest, ABadScreenNumberIsRefused) {
    LoadScene();
    Gui().SwitchState(2);
    Seconds(0.4f);
    // Valid town screens are 0 to 7, so -1 and 8 lie just outside. The previous index must stay 0
    // as well, because a refused switch that touched it would send the next back to the wrong
    // screen.
    for (int bad : {-1, 8, 100}) {
        Gui().SwitchState(bad);
        Gui().SwitchSurvivalState(bad);
    }
    Seconds(0.4f);
    EXPECT_EQ(Gui().currentIndex(), 2);
    EXPECT_EQ(Gui().previousIndex(), 0);
    EXPECT_EQ(ActiveScreens(Gui().uiStates), std::vector<int>{2});
    EXPECT_EQ(Gui().currentSurvivalIndex(), 0);
}

TEST_F(InterfaceTest, WithNoScrollTimeTheRootStaysAndTheTargetAloneShowsAtOnce) {
    LoadScene();
    // Must be set before the switch. The checks follow with no frame in between, so the change has
    // to be complete when SwitchState returns.
    Gui().scrollTime = 0.0f;
    const engine::Vector3 before = Gui().scrollRoot->transform().localPosition();
    Gui().SwitchState(5);
    EXPECT_EQ(Gui().scrollRoot->transform().localPosition(), before);
    EXPECT_EQ(ActiveScreens(Gui().uiStates), std::vector<int>{5});
}

// Looks in the middle of the scroll: the root has left 0 but hasn't reached the negative of the
// panel's x, and the old and the new panel are both active.
TEST_F(InterfaceTest, TheScrollMovesTheRootOverScrollTime) {
    LoadScene();
    Gui().SwitchState(1);
    Seconds(0.1f);
    const float x = Gui().scrollRoot->transform().localPosition().x;
    EXPECT_LT(x, 0.0f);
    EXPECT_GT(x, -Gui().uiStates[1]->transform().localPosition().x) << "under way, not there yet";
    EXPECT_EQ(ActiveScreens(Gui().uiStates), (std::vector<int>{0, 1})) << "both panels show while it scrolls";
}

// What entering one survival screen must cause, given the service's answer to a score submission.
struct SurvivalScreen {
    int number;
    RecordingLeaderboardService::Answer answer;
    int submissions;
    bool refreshed;
    std::optional<bool> scoreShown;  // none: left as it was
};

class SurvivalScreens : public InterfaceTest, public ::testing::WithParamInterface<SurvivalScreen> {};

TEST_P(SurvivalScreens, FadeInWithTheirSubmission) {
    const SurvivalScreen& s = GetParam();
    LoadScene({.survival = true, .checkpoints = 3});
    Seconds(0.5f);  // the hub's own switch to screen 0 at the start
    // Loading the scene and its first switch may have used the service already; clearing the list
    // makes the count below belong to this switch alone.
    game->leaderboards->submissions.clear();
    game->Data.survivalScore = 4321;
    game->leaderboards->answer = s.answer;
    // The label starts switched on, so a screen that leaves it alone is expected to show it. That
    // is what value_or(true) stands for in the last check.
    Gui().survivalScore->gameObject().SetActive(true);
    Gui().SwitchSurvivalState(s.number);
    EXPECT_EQ(Gui().currentSurvivalIndex(), 0) << "recorded only when the fade ends";
    Seconds(0.5f);
    EXPECT_EQ(ActiveScreens(Gui().survivalStates), std::vector<int>{s.number});
    EXPECT_EQ(Gui().currentSurvivalIndex(), s.number);
    EXPECT_EQ(Gui().previousSurvivalIndex(), 0);
    EXPECT_FLOAT_EQ(Gui().survivalCanvasGroup->alpha(), 1.0f);
    ASSERT_EQ(static_cast<int>(game->leaderboards->submissions.size()), s.submissions);
    if (s.submissions > 0) {
        EXPECT_EQ(game->leaderboards->submissions[0].leaderboardId, "dlc_0");
        EXPECT_EQ(game->leaderboards->submissions[0].score, 4321);
    }
    EXPECT_EQ(!Gui().leaderboardRefreshes().empty(), s.refreshed);
    EXPECT_EQ(Active(Gui().survivalScore), s.scoreShown.value_or(true));
}

using Answer = RecordingLeaderboardService::Answer;
// Screens 3 and 4 submit the score, and the board is refreshed only if the submission succeeds.
// Screens 0 and 1 hide the score, 3 shows it, and 2 and 4 leave it as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, SurvivalScreens,
    ::testing::Values(SurvivalScreen{0, Answer::Success, 0, false, false},
                      SurvivalScreen{1, Answer::Success, 0, false, false},
                      SurvivalScreen{2, Answer::Success, 0, false, std::nullopt},
                      SurvivalScreen{3, Answer::Success, 1, true, true},
                      SurvivalScreen{3, Answer::Error, 1, false, true},
                      SurvivalScreen{4, Answer::Success, 1, true, std::nullopt},
                      SurvivalScreen{4, Answer::Error, 1, false, std::nullopt}),
    [](const ::testing::TestParamInfo<SurvivalScreen>& info) {
        // Screens 3 and 4 appear twice, and GoogleTest needs unique names within a suite; the
        // suffix gives Screen3 and Screen3Rejected.
        return "Screen" + std::to_string(info.param.number) +
               (info.param.answer == Answer::Error ? "Rejected" : "");
    });

// When back is pressed 0.1 seconds into the fade to 3, the current index is still 2 and the
// previous one is 0. Back therefore goes to 0 and not to 2, and the interrupted fade must not
// bring up screen 3 afterwards.
TEST_F(InterfaceTest, BackDuringASurvivalFadeGoesToTheScreenBeforeIt) {
    LoadScene({.survival = true, .checkpoints = 3});
    Gui().SwitchSurvivalState(2);
    Seconds(0.5f);
    Gui().SwitchSurvivalState(3);
    Seconds(0.1f);
    Gui().SwitchToPreviousSurvivalState();
    Seconds(0.6f);
    EXPECT_EQ(ActiveScreens(Gui().survivalStates), std::vector<int>{0});
    EXPECT_EQ(Gui().currentSurvivalIndex(), 0);
}

TEST_F(InterfaceTest, StartUpHidesTheBoardAndTheSignInButtonsAndShowsAnIdOnlyWhenGiven) {
    LoadScene();
    EXPECT_FALSE(Active(Gui().canvas));
    EXPECT_FLOAT_EQ(Gui().canvas->alpha(), 0.0f);
    EXPECT_FALSE(Active(Gui().settingsButton));
    EXPECT_FALSE(Active(Gui().friendsButton));
    EXPECT_FALSE(Active(Gui().globalButton));
    EXPECT_FALSE(Active(Gui().wheelHighlight));
    EXPECT_FALSE(Gui().IsInteractable());
    EXPECT_FALSE(Active(Gui().playerId));
    Gui().SetPlayerId("B0A7C9");
    EXPECT_TRUE(Active(Gui().playerId));
    EXPECT_EQ(Gui().playerId->text(), "B0A7C9");
}

}  // namespace
}  // namespace uitest
