/*
 * Drives the game from the pre-level screen and checks how it reacts to ad status changes,
 * recenter countdowns and a change of play mode. LoadTown prepares the scene and its sounds; each
 * test then calls the game directly and steps the world to let fades, coroutines and device
 * switches run. The ad cases share one parameterised body that reads log, analytics, sound, screen
 * and wheel. Time scale, language and XR device are set through static calls, so tests that freeze
 * time or change language put those back.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/sdk/system/SystemLocale.h"
#include "engine/time/Time.h"
#include "engine/xr/ScriptedTrackingSource.h"
#include "engine/xr/XRSettings.h"
#include "engine/xr/XRSystem.h"
#include "services/AdStatusChangedEventArgs.h"
#include "tests/support/TestNames.h"
#include "tests/ui/InterfaceFixture.h"
#include "ui/Localization.h"
#include "ui/RewardWheel.h"
#include "ui/StartScreen.h"

namespace uitest {
namespace {

constexpr int kPreLevelScreen = 2;
constexpr int kWheelScreen = 5;

// The town on the pre-level screen, with music, the truck's engine and the ambience playing.
class AdsReaction : public InterfaceTest {
protected:
    // Music and ambience are attached by hand because the helpers below dereference both. The
    // ambience gets its own object so that it can be switched off separately from the music.
    void LoadTown() {
        LoadScene();
        AudioManager& audio = *game->audioManager;
        audio.music = audio.gameObject().AddComponent<engine::AudioSource>();
        audio.ambience = engine::GameObject::Create("Ambience");
        game->gameState = GameState::Menu;
        Gui().SwitchState(kPreLevelScreen);
        Seconds(0.5f);
    }
    // Calls the game's handler directly, so a status can be tested without the ad service having
    // to reach it.
    void Status(AdStatus status) { game->AdsService_StatusChanged(game->adsService.get(), AdStatusChangedEventArgs(status)); }
    bool SoundsOn() const { return Active(Gui().truckEngine) && Active(game->audioManager->ambience); }
    float Volume() const { return game->audioManager->music->volume(); }
};

enum class Sounds { Unchanged, Off, On };

// One row of the table below: the status sent and everything expected one second later. An empty
// `event` means that no custom analytics report may appear, and `name` becomes the suffix of the
// test's name.
struct StatusCase {
    const char* name;
    AdStatus status;
    const char* log;
    std::optional<std::string> event;
    Sounds sounds;
    int screen;
    bool spins;
};

class AdsStatus : public AdsReaction, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(AdsStatus, LogsAndReactsWithSoundEventsScreenAndWheel) {
    const StatusCase& c = GetParam();
    LoadTown();
    game->DynamicData.levelIndex = 2;
    // Starting from silence makes the return of the sounds visible; without it, a handler that did
    // nothing would pass the On cases.
    if (c.sounds == Sounds::On) Status(AdStatus::Showing);  // an ad under way ends
    Seconds(1.0f);
    const float volumeBefore = Volume();
    // Drops the reports of the setup, including the ad_start sent by the Showing status above, so
    // that only the status under test is counted.
    analytics->reports.clear();
    hubtest::LogLines info(engine::LogType::Log);
    Status(c.status);
    Seconds(1.0f);
    EXPECT_NE(std::find(info.lines.begin(), info.lines.end(), c.log), info.lines.end()) << c.log;
    std::vector<std::string> customs;
    for (const auto& report : analytics->reports) {
        if (report.what.rfind("Custom:", 0) == 0) {
            // Cuts off the seven characters of "Custom:", so "Custom:ad_start" leaves "ad_start".
            customs.push_back(report.what.substr(7));
            ASSERT_EQ(report.data.size(), 1u);
            EXPECT_EQ(report.data[0].first, "level_index");
            EXPECT_EQ(std::get<int>(report.data[0].second), 2);
        }
    }
    EXPECT_EQ(customs, c.event ? std::vector<std::string>{*c.event} : std::vector<std::string>{});
    switch (c.sounds) {
        case Sounds::Unchanged:
            EXPECT_TRUE(SoundsOn());
            // Exact equality is meant: even the start of a fade would change the volume.
            EXPECT_EQ(Volume(), volumeBefore);
            break;
        case Sounds::Off:
            // Each source is checked by itself, since SoundsOn is already false when just one of
            // them is off.
            EXPECT_FALSE(Active(Gui().truckEngine));
            EXPECT_FALSE(Active(game->audioManager->ambience));
            EXPECT_LT(Volume(), 0.1f) << "the music fades to silence";
            break;
        case Sounds::On:
            EXPECT_TRUE(SoundsOn());
            EXPECT_GT(Volume(), 0.9f) << "the music comes back";
            break;
    }
    EXPECT_EQ(Gui().currentIndex(), c.screen);
    EXPECT_EQ(Gui().GetComponent<RewardWheel>()->IsSpinning(), c.spins);
}

// Completed and Failed both bring the sounds back, but only Completed moves to the wheel screen
// and spins it.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsStatus,
    ::testing::Values(
        StatusCase{"Idle", AdStatus::Idle, "Ads status changed! Idle", std::nullopt, Sounds::Unchanged, kPreLevelScreen, false},
        StatusCase{"Loading", AdStatus::Loading, "Ads status changed! Loading", std::nullopt, Sounds::Unchanged,
                   kPreLevelScreen, false},
        StatusCase{"Ready", AdStatus::Ready, "Ads status changed! Ready", std::nullopt, Sounds::Unchanged, kPreLevelScreen,
                   false},
        StatusCase{"Showing", AdStatus::Showing, "Ads status changed! Showing", "ad_start", Sounds::Off, kPreLevelScreen,
                   false},
        StatusCase{"Completed", AdStatus::Completed, "Ads status changed! Completed", "ad_complete", Sounds::On,
                   kWheelScreen, true},
        StatusCase{"Failed", AdStatus::Failed, "Ads status changed! Failed", "ad_failed", Sounds::On, kPreLevelScreen,
                   false}),
    test_support::CaseName());

// The countdown as the rig's message line shows it, frame by frame, and the recenter at its end.
TEST_F(AdsReaction, TheRecenterButtonCountsThreeTwoOneZeroThenRecentersTheView) {
    LoadTown();
    auto tracking = std::make_shared<engine::ScriptedTrackingSource>();
    tracking->SetPose(engine::HeadPose{engine::Vector3(0.5f, 1.6f, 0.2f), engine::Quat::Identity});
    engine::XRSettings::SetTrackingSource(tracking);
    engine::XRSettings::LoadDeviceByName("daydream");
    // The device and the pose reach the eye on a world step, so one frame must pass before the
    // starting position can be asserted.
    Frames(1);
    const engine::XRSystem& xr = world.GetSystem<engine::XRSystem>();
    ASSERT_EQ(xr.centreEye().position, engine::Vector3(0.5f, 1.6f, 0.2f));

    game->RecenterButton();
    // The first line is recorded before any step, because the button shows it at once.
    std::vector<std::string> shown{Rig().hudMessageText->text()};
    // Ends when the eye reaches the origin, or after 200 steps of 0.25 s, 50 seconds of world
    // time, so a recenter that never comes fails the checks below instead of hanging.
    // Quarter-second steps are short enough to see every one-second line, and only changes of text
    // are recorded.
    for (int frame = 0; frame < 200 && xr.centreEye().position != engine::Vector3(0.0f); ++frame) {
        world.Step(0.25f);
        if (shown.back() != Rig().hudMessageText->text()) shown.push_back(Rig().hudMessageText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Re-centering in 3 seconds", "Re-centering in 2 seconds",
                                               "Re-centering in 1 seconds", "Re-centering in 0 seconds"}));
    // The scripted head pose stays at (0.5, 1.6, 0.2) throughout, so a zero position can only come
    // from a moved origin.
    EXPECT_EQ(xr.centreEye().position, engine::Vector3(0.0f)) << "the origin moved under the head";
}

TEST_F(AdsReaction, TheCountdownSpeaksTheDevicesLanguage) {
    LoadTown();
    engine::sdk::SystemLocale::SetOverride("de_DE");
    // The texts have to be loaded again for the override to show, and once more after it is lifted
    // so that later tests get their usual language.
    Localization::Reload();
    game->RecenterButton();
    EXPECT_EQ(Rig().hudMessageText->text(), "Neuausrichtung in 3 Sekunden");
    engine::sdk::SystemLocale::SetOverride("");
    Localization::Reload();
}

TEST_F(AdsReaction, TheRecenterCountdownStandsStillWhileTheGameIsFrozen) {
    LoadTown();
    game->RecenterButton();
    Seconds(0.5f);
    engine::Time::SetTimeScale(0.0f);
    const std::string frozen = Rig().hudMessageText->text();
    // The world goes on stepping for five seconds, but at time scale 0 no game time passes for the
    // countdown.
    Seconds(5.0f);
    EXPECT_EQ(Rig().hudMessageText->text(), frozen);
    EXPECT_EQ(frozen, "Re-centering in 3 seconds");
    engine::Time::SetTimeScale(1.0f);
    // Game time is now 0.5 + 1.0 = 1.5 seconds, past the first line and not yet at the third; had
    // the frozen five seconds counted, the countdown would be over.
    Seconds(1.0f);
    EXPECT_EQ(Rig().hudMessageText->text(), "Re-centering in 2 seconds");
}

TEST_F(AdsReaction, TheSurvivalCountdownShowsTheLineForTwoSecondsWithoutRecentering) {
    LoadTown();
    game->StartCoroutine(game->RecenterViewSurvival());
    // Checked without a step in between: the coroutine runs up to its first wait as soon as it is
    // started.
    EXPECT_TRUE(Active(Rig().hudMessageCanvasGroup));
    EXPECT_EQ(Rig().hudMessageText->text(), "Wave starting, and recenter in 2 seconds");
    Seconds(1.0f);
    EXPECT_EQ(Rig().hudMessageText->text(), "Wave starting, and recenter in 1 seconds");
    // Brings the total to 2.1 seconds, just past the end of the countdown, when the message must
    // be hidden and fully transparent.
    Seconds(1.1f);
    EXPECT_FALSE(Active(Rig().hudMessageCanvasGroup));
    EXPECT_EQ(Rig().hudMessageCanvasGroup->alpha(), 0.0f);
}

TEST_F(AdsReaction, ChangeModeInVrSwitchesVrOffFirstThenShowsTheStartScreenWithNoModeStored) {
    LoadTown();
    engine::XRSettings::LoadDeviceByName("cardboard");
    game->SetPlayMode(GamePlayMode::Vr);
    // Lets the requested device become the loaded one; otherwise there would be no VR to switch
    // off.
    Frames(1);
    ASSERT_EQ(engine::XRSettings::loadedDeviceName(), "cardboard");
    game->ChangeMode_Click();
    EXPECT_FALSE(Active(game->_startScreen)) << "VR goes off first";
    EXPECT_EQ(game->PlayMode(), GamePlayMode::Vr);
    // Leaving VR takes frames to finish, and the start screen, the cleared mode and the PreMenu
    // state follow only then. Until that point the mode still reads Vr.
    Frames(2);
    EXPECT_TRUE(engine::XRSettings::loadedDeviceName().empty());
    EXPECT_TRUE(Active(game->_startScreen));
    EXPECT_EQ(game->PlayMode(), GamePlayMode::None);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playmode", -1), 0);
    EXPECT_EQ(game->gameState, GameState::PreMenu);
    EXPECT_FALSE(game->mainCamera->enabled());
}

TEST_F(AdsReaction, ChangeModeOutsideVrShowsTheStartScreenAtOnce) {
    LoadTown();
    game->SetPlayMode(GamePlayMode::Mobile);
    game->ChangeMode_Click();
    // No frame is stepped after the click: with no headset device to unload, the change is
    // complete when the call returns.
    EXPECT_TRUE(Active(game->_startScreen));
    EXPECT_EQ(game->PlayMode(), GamePlayMode::None);
    EXPECT_EQ(game->gameState, GameState::PreMenu);
}

}  // namespace
}  // namespace uitest
