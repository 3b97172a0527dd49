/*
 * Checks the pop-ups that stop the game, the tutorial one and the quit question, along with the
 * gaze check that switches the pointer on. Each test puts a loaded scene into play, opens a pop-up
 * through the interface, lets time run and then closes it by a button or by force. What matters is
 * the state handed back: the global time scale, the game state and the rig's pointer request. That
 * request is kept as an optional value, which tests reset so that an empty one means nothing has
 * asked since.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "tests/ui/InterfaceFixture.h"
#include "ui/HUDPopup.h"
#include "ui/QuitToMenuCheck.h"
#include "ui/QuitToMenuPopup.h"

namespace {

using uitest::InterfaceTest;

class Popups : public InterfaceTest {
protected:
    // The time scale is global and some tests stop it, so a test that ends early would leave the
    // next one frozen.
    ~Popups() override { engine::Time::SetTimeScale(1.0f); }

    void Play(hubtest::SceneSetup setup = {}) {
        LoadScene(setup);
        game->gameState = GameState::Game;
        // Loading the scene may already have asked for an input mode; from here on, a value comes
        // from what the test does.
        Rig().pointerInput.reset();
    }
    // The interface's tutorial pop-up, shown at the next frame.
    HUDPopup* ShowTutorial() {
        Gui().HUDPopupMessage("popup_throw", "", 0.0f);
        // The pop-up exists only after the next frame, so a search before it would find nothing.
        Frames(1);
        return engine::FindObjectOfType<HUDPopup>();
    }
    template <class T>
    static int Live() {
        int live = 0;
        // A destroyed object can still be found until its removal is carried out, so those already
        // marked are left out of the count.
        for (T* found : engine::FindObjectsOfType<T>()) live += found->gameObject().IsDestroyPending() ? 0 : 1;
        return live;
    }
    static void Press(engine::Button& button) { button.onClick.Invoke(); }
    // Returns a reference, so it can't stop the test with ASSERT. If the name is missing it
    // records a failure and falls back to the first button of the pop-up.
    static engine::Button& QuitButton(const char* name) {
        QuitToMenuPopup* popup = engine::FindObjectOfType<QuitToMenuPopup>();
        for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().name() == name) return *button;
        }
        ADD_FAILURE() << "no button " << name;
        return *popup->GetComponentInChildren<engine::Button>();
    }
};

// One way to open and close a tutorial pop-up, with the time scale expected once it is gone.
struct PopupCase {
    const char* name;
    float timeScaleAtCreation;
    bool levelRunning;
    bool forceClose;
    float closeAfter;  // seconds after creation
    float restored;
};

class TutorialPopups : public Popups, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(TutorialPopups, FreezeTheGameWhileOpenAndHandBackTheTimeScaleOnClosing) {
    const PopupCase& c = GetParam();
    Play();
    if (!c.levelRunning) game->gameState = GameState::Menu;
    engine::Time::SetTimeScale(c.timeScaleAtCreation);
    HUDPopup* popup = ShowTutorial();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->savedTimeScale, c.timeScaleAtCreation);
    EXPECT_EQ(game->isLookingAtPopup, c.levelRunning);
    // With no level running the pop-up doesn't touch the pointer, so the request stays empty
    // rather than becoming false.
    EXPECT_EQ(Rig().pointerInput, c.levelRunning ? std::optional(true) : std::nullopt);
    if (c.levelRunning) {
        Seconds(c.closeAfter);
        // The full stop and the full size are reached when the opening ends, so they are checked
        // only if the case waited that long.
        if (c.closeAfter >= popup->animationTime) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_EQ(popup->transform().localScale(), popup->savedLocalScale);
        }
        if (c.forceClose) {
            popup->ForceClose();
        } else {
            Press(*popup->buttonConfirm);
            EXPECT_EQ(Rig().pointerInput, false) << "the confirm hands the rig back to play";
        }
    }
    // Closing takes one second. After 0.5 seconds the pop-up must still be there, and after 1.1 it
    // must be gone with the time scale handed back.
    Seconds(0.5f);
    EXPECT_EQ(Live<HUDPopup>(), 1) << "the closing takes a second of real time";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.restored);
    EXPECT_FALSE(game->isLookingAtPopup);
    EXPECT_EQ(Live<HUDPopup>(), 0);
}

// The scale found at creation comes back, so 0.5 returns as 0.5. A scale of 0 is the exception:
// handing it back would leave the game frozen for good, so 1 is expected. With no level running
// nothing is pressed, and the pop-up closes by itself.
INSTANTIATE_TEST_SUITE_P(
    Opens, TutorialPopups,
    ::testing::Values(PopupCase{"ConfirmedInNormalPlay", 1.0f, true, false, 1.2f, 1.0f},
                      PopupCase{"ConfirmedInSlowPlay", 0.5f, true, false, 1.2f, 0.5f},
                      PopupCase{"ForcedClosedWhileOpening", 1.0f, true, true, 0.3f, 1.0f},
                      PopupCase{"FoundFrozenLeavesTheGameRunning", 0.0f, true, false, 1.2f, 1.0f},
                      PopupCase{"ShownAfterTheLevelClosesOnItsOwn", 1.0f, false, false, 0.0f, 1.0f}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

TEST_F(Popups, OneShownDuringSlowMotionGivesBackTheSlowScaleAndResumesIt) {
    Play();
    game->SlowmotionEnter();
    Seconds(1.5f);
    const float slow = engine::Time::timeScale();
    ASSERT_LT(slow, 1.0f);
    HUDPopup* popup = ShowTutorial();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->wasInSlowMotion);
    EXPECT_FALSE(game->isSlowmotion) << "the pop-up interrupts the slow motion";
    const float saved = popup->savedTimeScale;
    // The scale may still move during the frame in which the pop-up appears, hence the loose
    // comparison here. After closing, the result is held closely to the saved value.
    EXPECT_NEAR(saved, slow, 0.05f);
    Seconds(1.2f);
    Press(*popup->buttonConfirm);
    Seconds(1.1f);
    EXPECT_NEAR(engine::Time::timeScale(), saved, 1e-4f);
    EXPECT_TRUE(game->isSlowmotion) << "and resumes it when it closes";
}

TEST_F(Popups, InSurvivalTheConfirmKeepsTheInputModeUnlessFiringIsOff) {
    Play({.survival = true, .checkpoints = 2});
    HUDPopup* popup = ShowTutorial();
    ASSERT_NE(popup, nullptr);
    Seconds(1.2f);
    Rig().pointerInput.reset();
    Press(*popup->buttonConfirm);
    EXPECT_EQ(Rig().pointerInput, std::nullopt);

    // The first pop-up needs its second to close. Without the wait, the search for the second one
    // could return the first.
    Seconds(1.2f);
    game->deactivateFiring = true;
    popup = ShowTutorial();
    ASSERT_NE(popup, nullptr);
    Seconds(1.2f);
    Rig().pointerInput.reset();
    Press(*popup->buttonConfirm);
    EXPECT_EQ(Rig().pointerInput, true);
}

TEST_F(Popups, ConfirmingTheQuitPopupReturnsToTheMenuAtNormalSpeed) {
    Play();
    Gui().ShowQuitToMenuPopup();
    EXPECT_TRUE(game->QuitToMenuIsOpen());
    // The second request comes before a frame has run, so the first must already count as open for
    // this one to be ignored.
    Gui().ShowQuitToMenuPopup();
    Frames(1);
    EXPECT_EQ(Live<QuitToMenuPopup>(), 1) << "one quit pop-up at a time";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Rig().pointerInput, true);
    Press(QuitButton("Yes"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(game->gameState, GameState::Menu);
    EXPECT_EQ(analytics->Names().back(), "LevelQuit");
    // The game is back in the menu at normal speed at once, but the pop-up still counts as open
    // until the next frame removes it.
    EXPECT_TRUE(game->QuitToMenuIsOpen());
    Frames(1);
    EXPECT_FALSE(game->QuitToMenuIsOpen());
    EXPECT_EQ(Live<QuitToMenuPopup>(), 0);
}

TEST_F(Popups, CancellingTheQuitPopupWhileItOpensStopsItsRamp) {
    Play();
    Gui().ShowQuitToMenuPopup();
    Seconds(0.2f);
    ASSERT_LT(engine::Time::timeScale(), 1.0f);
    Press(QuitButton("No"));
    // A ramp that was still running would pull the scale down again on a later frame, so every one
    // of the 30 frames is checked and not just the last.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "frame " << frame;
    }
    EXPECT_FALSE(game->QuitToMenuIsOpen());
    EXPECT_EQ(game->gameState, GameState::Game);
}

// Where the quit question is cancelled and whether the pointer stays on afterwards.
struct CancelCase {
    const char* name;
    bool survival;
    bool betweenWaves;
    bool pointerAfter;
};

class QuitCancels : public Popups, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(QuitCancels, LeaveThePointerOnOnlyBetweenSurvivalWaves) {
    const CancelCase& c = GetParam();
    Play({.survival = c.survival, .checkpoints = c.survival ? 2 : 0});
    game->inCheckpointMode = c.betweenWaves;
    Gui().ShowQuitToMenuPopup();
    Seconds(0.6f);
    Press(QuitButton("No"));
    EXPECT_EQ(Rig().pointerInput, c.pointerAfter);
}

INSTANTIATE_TEST_SUITE_P(Cancels, QuitCancels,
                         ::testing::Values(CancelCase{"InALevel", false, false, false},
                                           CancelCase{"InSurvivalCombat", true, false, false},
                                           CancelCase{"InSurvivalBetweenWaves", true, true, true}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The quit check on the rig's camera, looking down so that the gaze's dot product with world
// down is `dot`.
class QuitCheck : public Popups {
protected:
    // Builds a unit vector, since the squares of dot and of the root add up to 1. For 0.9 it is
    // (0, -0.9, 0.436), whose dot product with (0, -1, 0) is 0.9. The value must lie between -1
    // and 1, or the root has no real result.
    void Look(float dot) {
        const engine::Vector3 forward(0.0f, -dot, std::sqrt(1.0f - dot * dot));
        Rig().camera->transform().SetRotation(engine::Quat::LookRotation(forward));
    }
    // The extra frame lets the new component start before the gaze is moved.
    void AddCheck() {
        Rig().camera->gameObject().AddComponent<QuitToMenuCheck>();
        Frames(1);
    }
};

TEST_F(QuitCheck, LookingDownPastTheThresholdSwitchesThePointerOnAndLookingUpOff) {
    Play();
    AddCheck();
    EXPECT_EQ(Rig().pointerInput, std::nullopt);
    // The threshold lies between the two gazes used here: 0.9 turns the pointer on and 0.8 turns
    // it off.
    Look(0.9f);
    Seconds(0.5f);
    EXPECT_EQ(Rig().pointerInput, true);
    // Emptied so that a repeated request would show; the check must act on a change of gaze and
    // not on each look.
    Rig().pointerInput.reset();
    Seconds(0.5f);
    EXPECT_EQ(Rig().pointerInput, std::nullopt) << "looking on down asks nothing more";
    Look(0.8f);
    Seconds(0.5f);
    EXPECT_EQ(Rig().pointerInput, false);
}

TEST_F(QuitCheck, NothingIsCheckedInTheMenuNorWhileTheGameIsFrozen) {
    Play();
    game->gameState = GameState::Menu;
    AddCheck();
    Look(0.95f);
    Seconds(1.0f);
    EXPECT_EQ(Rig().pointerInput, std::nullopt);
    game->gameState = GameState::Game;
    // Frozen time holds the check back even though the gaze is low enough and the game is running.
    // Once time runs again, the same gaze is noticed without being moved.
    engine::Time::SetTimeScale(0.0f);
    Seconds(2.0f);
    EXPECT_EQ(Rig().pointerInput, std::nullopt);
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    EXPECT_EQ(Rig().pointerInput, true);
}

}  // namespace
