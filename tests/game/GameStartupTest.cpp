/*
 * Checks what the hub does between loading and a ready menu: which state, play mode and ads
 * provider it picks, when the start screen appears, and what it reports and stores. The stored
 * play mode is written before Load, while configuration values are set after it, since they are
 * reached through the loaded hub, but before the first frame when they should affect the start.
 * Later tests cover the choice on the start screen, sign-in, a second hub, checkpoint placement
 * and the report of a hub that is destroyed.
 */
#include "HubFixture.h"
#include "engine/core/Objects.h"
#include "engine/xr/XRSettings.h"

namespace hubtest {
namespace {

struct StartupCase {
    bool cardboard;
    // The raw preference value, so that rows can hold numbers that are no play mode, such as 7 and
    // -1.
    int storedPlayMode;
    bool adsEnabled;
    GameState state;
    GamePlayMode playMode;
    AdsProviderType provider;
    bool adsStarted;  // the ads service created its provider
    bool menuBuilt;   // the menu faded in: pointer input and the fade disabled
};

// Builds a test name from the three inputs. A minus sign is not allowed in a gtest name, so it is
// spelled out: a phone row with -1 and ads off becomes PhoneStoredMinus1AdsOff. Two rows with the
// same three inputs would get the same name, which gtest rejects.
std::string Name(const ::testing::TestParamInfo<StartupCase>& info) {
    const StartupCase& c = info.param;
    return std::string(c.cardboard ? "Phone" : "Headset") + "Stored" +
           (c.storedPlayMode < 0 ? "Minus" + std::to_string(-c.storedPlayMode) : std::to_string(c.storedPlayMode)) +
           (c.adsEnabled ? "AdsOn" : "AdsOff");
}

class GameStartupTest : public HubTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(GameStartupTest, ChoosesStateProviderAdsAndMenu) {
    const StartupCase& c = GetParam();
    // Must come before Load, because the hub wakes inside it.
    engine::PlayerPrefs::SetInt("playmode", c.storedPlayMode);
    Load({.cardboard = c.cardboard});
    // Needs the hub that Load has found, and still comes before the first frame, in which the hub
    // starts.
    Config().SetValue("ads_enabled", c.adsEnabled);
    Frames(3);

    EXPECT_EQ(game->gameState, c.state);
    EXPECT_EQ(game->PlayMode(), c.playMode);
    EXPECT_EQ(game->adsService->Provider(), c.provider);
    EXPECT_EQ(game->adsService->CurrentProvider() != nullptr, c.adsStarted);
    // 115 frames are 2.3 s, which covers the 2.2 s of truck and fade.
    Frames(115);  // the truck brings the board (2 s, then a 0.2 s fade) before the rig fades in
    // Both signs must be there for a built menu. An unset pointerInput compares unequal to true,
    // so a rig that was not asked counts as not built.
    EXPECT_EQ(Rig().disabledFades == 1 && Rig().pointerInput == true, c.menuBuilt);
    EXPECT_EQ(Rig().blackScreens, 1);
    const bool chooserShown = game->_startScreen->gameObject().activeSelf();
    EXPECT_EQ(chooserShown, c.cardboard && c.playMode == GamePlayMode::None);
    // The main camera is off exactly while the start screen is shown.
    EXPECT_EQ(game->mainCamera->enabled(), !chooserShown);
    EXPECT_EQ(analytics->Names().front(), "GameStart");
}

// Short names that keep the rows below on one line. `Engine` is an ads provider here, not a
// namespace.
constexpr auto Menu = GameState::Menu;
constexpr auto PreMenu = GameState::PreMenu;
constexpr auto Omni = AdsProviderType::OmniVirt;
constexpr auto Engine = AdsProviderType::EngineAds;
constexpr auto NoAds = AdsProviderType::None;

// In the rows with NoAds, adsStarted is still true: the ads service is expected to hold a provider
// object even for the None type. While the chooser waits, ads_enabled makes no difference: the
// rows with stored 0 expect the same result with it on and off.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStartupTest,
    ::testing::Values(
        // The headset build ignores the stored mode; the scene's provider stands unless ads are off.
        StartupCase{false, 0, true, Menu, GamePlayMode::Vr, Omni, true, true},
        StartupCase{false, 2, true, Menu, GamePlayMode::Vr, Omni, true, true},
        StartupCase{false, 7, false, Menu, GamePlayMode::Vr, NoAds, true, true},
        // The phone build without a valid stored mode shows the chooser and waits for it.
        StartupCase{true, 0, true, PreMenu, GamePlayMode::None, Engine, false, false},
        StartupCase{true, 0, false, PreMenu, GamePlayMode::None, Engine, false, false},
        StartupCase{true, 7, true, PreMenu, GamePlayMode::None, Engine, false, false},
        StartupCase{true, -1, false, PreMenu, GamePlayMode::None, Engine, false, false},
        // A stored phone mode starts at once with the engine's ads, a stored cardboard mode keeps
        // the scene's provider.
        StartupCase{true, 1, true, Menu, GamePlayMode::Mobile, Engine, true, true},
        StartupCase{true, 2, true, Menu, GamePlayMode::MagicWindow, Engine, true, true},
        StartupCase{true, 2, false, Menu, GamePlayMode::MagicWindow, NoAds, true, true},
        StartupCase{true, 3, true, Menu, GamePlayMode::Vr, Omni, true, true},
        StartupCase{true, 3, false, Menu, GamePlayMode::Vr, NoAds, true, true}),
    Name);

TEST_F(HubTest, StoredPhoneModeStartsItsRoutine) {
    struct Case {
        int stored;
        const char* device;
        bool stereo;
    };
    // Modes 2 and 3 load the same device and differ only in stereo. The cases share one world, and
    // each Load rebuilds the scene with a new hub.
    for (const Case& c : {Case{1, "", false}, Case{2, "cardboard", false}, Case{3, "cardboard", true}}) {
        engine::PlayerPrefs::SetInt("playmode", c.stored);
        Load({.cardboard = true});
        Frames(3);
        EXPECT_EQ(engine::XRSettings::loadedDeviceName(), c.device) << c.stored;
        EXPECT_EQ(engine::XRSettings::enabled(), c.stereo) << c.stored;
    }
}

TEST_F(HubTest, StartScreenChoiceStoresModeAndBuildsMenu) {
    Load({.cardboard = true});
    Frames(2);
    int changes = 0;
    // Subscribed after the start frames, so only changes caused by the click are counted. The
    // address of `changes` serves as the subscriber's key.
    game->PlayModeChanged().Subscribe(&changes, [&changes](const void*, const engine::EmptyEventArgs&) { ++changes; });
    // Set to false so that the OmniVirt provider expected below shows that this path does not look
    // at the value.
    Config().SetValue("ads_enabled", false);
    // Shows the screen directly, without relying on the hub having opened it after two frames.
    game->_startScreen->gameObject().SetActive(true);

    game->_startScreen->Cardboard_Click();
    Frames(2);

    EXPECT_EQ(game->gameState, GameState::Menu);
    EXPECT_EQ(game->PlayMode(), GamePlayMode::Vr);
    // 3 is the stored number of GamePlayMode::Vr, the same value the startup table reads back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playmode"), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(game->adsService->Provider(), AdsProviderType::OmniVirt) << "the start screen ignores ads_enabled";
    EXPECT_NE(game->adsService->CurrentProvider(), nullptr);
    EXPECT_TRUE(game->mainCamera->enabled());
    EXPECT_FALSE(game->_startScreen->gameObject().activeSelf());
    EXPECT_EQ(game->guiManager->currentIndex(), 0);
    EXPECT_EQ(analytics->reports.back().what, "Custom:play_mode");
}

TEST_F(HubTest, SettingPlayModeAlwaysWritesAndAnnounces) {
    Load();
    int changes = 0;
    game->PlayModeChanged().Subscribe(&changes, [&changes](const void*, const engine::EmptyEventArgs&) { ++changes; });
    game->SetPlayMode(GamePlayMode::Vr);
    game->SetPlayMode(GamePlayMode::Vr);
    // The second call sets the mode that is already set and must still raise the event.
    EXPECT_EQ(changes, 2);
    // The default of -1 tells a missing entry apart from a stored mode.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playmode", -1), 3);
}

TEST_F(HubTest, SignInResultArrivesOnALaterFrameWithOrWithoutUser) {
    for (const bool withUser : {true, false}) {
        Load();
        Frames(1);
        // Each Load makes a new hub with its own sign-in service, so one start is expected in both
        // passes.
        ASSERT_EQ(game->platform->starts, 1);
        EXPECT_EQ(game->guiManager->previousIndex(), -1) << "no screen switch before the result";

        // No frame follows, so the hub must react while the event is being raised.
        game->platform->Finish(withUser);

        EXPECT_EQ(game->guiManager->playerId->text(), withUser ? "B0A7C9" : "");
        EXPECT_EQ(game->guiManager->playerId->gameObject().activeSelf(), withUser) << "shown only with an id";
        EXPECT_EQ(game->guiManager->currentIndex(), 0);
        // Going from screen 0 to screen 0 leaves currentIndex as it was; only previousIndex, which
        // moves from -1 to 0, shows that a switch took place.
        EXPECT_EQ(game->guiManager->previousIndex(), 0) << "screen 0 is switched to with or without a user";
    }
}

TEST_F(HubTest, SecondHubRemovesItselfAndFirstStaysRegistered) {
    Load();
    Game* first = game;
    // The new component must leave the registered instance alone; after one frame only the first
    // hub is left to find.
    engine::GameObject::Create("Second")->AddComponent<TestGame>();
    Frames(1);
    EXPECT_EQ(Game::instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Game>().size(), 1u);
}

TEST_F(HubTest, SurvivalStartPlacesRigAtFirstCheckpointAndHidesMarkers) {
    Load({.survival = true, .checkpoints = 3});
    Frames(1);
    // BuildRig puts the camera on a child of the rig, so the camera's parent is the rig root.
    const engine::Transform& rigRoot = *game->mainCamera->transform().parent();
    EXPECT_EQ(rigRoot.position(), game->checkpoints->GetChild(0)->position());
    for (engine::Transform* checkpoint : game->checkpoints->children()) {
        // Child 0 is the marker that BuildScene hangs under each checkpoint.
        EXPECT_FALSE(checkpoint->GetChild(0)->gameObject().activeInHierarchy());
    }
}

TEST_F(HubTest, DestroyedHubSendsLevelQuit) {
    Load();
    Frames(1);
    game->DynamicData.levelIndex = 2;
    auto provider = analytics;
    // Loads the scene again directly, not through Load, so `analytics` stays the old hub's
    // provider. `game` now points to a destroyed hub and must not be used; only the provider is
    // read from here on.
    world.LoadSceneNow(1);
    ASSERT_FALSE(provider->reports.empty());
    EXPECT_EQ(provider->reports.back().what, "LevelQuit");
    EXPECT_EQ(provider->reports.back().levelIndex, 2);
    // Empty data sets this report apart from the one QuitToMenu sends, which carries quit_button.
    EXPECT_TRUE(provider->reports.back().data.empty());
}

}  // namespace
}  // namespace hubtest

namespace hubtest {
namespace {

TEST_F(HubTest, GameStartNamesTheLoadedVrDeviceOnlyWhenThereIsOne) {
    for (const std::string device : {"daydream", "None"}) {
        // The request takes effect on the next frame, hence the step before the hub is loaded. In
        // the second pass "None" unloads the daydream device of the first.
        engine::XRSettings::LoadDeviceByName(device);
        Frames(1);
        Load();
        Frames(1);
        ASSERT_FALSE(analytics->reports.empty());
        std::vector<std::string> keys;
        std::string named;
        for (const auto& [key, value] : analytics->reports.front().data) {
            keys.push_back(key);
            if (key == "vr_device") named = std::get<std::string>(value);
        }
        if (device == "None") {
            // The vector comparison also fixes the order of the keys, not just which ones are
            // present.
            EXPECT_EQ(keys, (std::vector<std::string>{"identifier", "version"}));
        } else {
            EXPECT_EQ(keys, (std::vector<std::string>{"identifier", "version", "vr_device"}));
            EXPECT_EQ(named, device);
        }
    }
}

}  // namespace
}  // namespace hubtest
