/*
 * Checks that a settings switch changes the value in game->Data, the saved record and the visible
 * label together. Some tests call GUIManager's methods directly to see what a switch does; others
 * invoke the buttons on the screen to see that they are bound to those methods. Open loads the
 * scene and gives the audio manager a music source, so a record that a test wants read at the
 * start has to be saved before it.
 */
#include <string>
#include <vector>

#include "actors/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "tests/ui/InterfaceFixture.h"
#include "ui/Leaderboard.h"
#include "ui/Localization.h"

namespace uitest {
namespace {

class SettingsTest : public InterfaceTest {
protected:
    void Open(hubtest::SceneSetup setup = {}) {
        LoadScene(setup);
        // The fixture adds its own source, so that a test can read back the volume the switch
        // sets.
        music = game->audioManager->gameObject().AddComponent<engine::AudioSource>();
        game->audioManager->music = music;
    }

    // The setting as the next start reads it: the preference file read back from disk.
    static std::string Stored() {
        engine::PlayerPrefs::Reload();
        return engine::PlayerPrefs::GetString("playerData");
    }
    // This is a plain text search, so it matches only if the record is written without a space
    // after the colon, as in "musicState":false.
    static bool StoredHas(const std::string& member) { return Stored().find(member) != std::string::npos; }

    // Gives null when the screen, the named child or its Button is missing; the tests assert on
    // that before they press.
    static engine::Button* ButtonOn(const engine::Ref<engine::GameObject>& screen, const std::string& name) {
        engine::Transform* found = screen ? screen->transform().Find(name) : nullptr;
        return found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
    }

    engine::Ref<engine::AudioSource> music;
};

// Member pointers let one loop drive both switches. The field member holds the JSON name with its
// quotes, ready for :false or :true to be appended.
struct SwitchCase {
    const char* name;
    void (GUIManager::*flip)();
    bool PlayerData::*setting;
    engine::Ref<engine::Text> GUIManager::*label;
    const char* member;
};

TEST_F(SettingsTest, EachSwitchInvertsItsStoredSettingAndItsLabelAndFlipsBackWhenPressedAgain) {
    const std::vector<SwitchCase> cases = {
        {"music", &GUIManager::ChangeMusicValue, &PlayerData::musicState, &GUIManager::musicToggleText, "\"musicState\""},
        {"pop-ups", &GUIManager::ChangePopupValue, &PlayerData::santaPopups, &GUIManager::popupToggleText, "\"santaPopups\""},
    };
    Open();
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        (Gui().*c.flip)();
        // The settings start out on, so the first flip must read false and the second true again.
        EXPECT_FALSE(game->Data.*c.setting);
        EXPECT_TRUE(StoredHas(std::string(c.member) + ":false"));
        EXPECT_EQ((Gui().*c.label)->text(), Localization::Get("Off-Key"));
        (Gui().*c.flip)();
        EXPECT_TRUE(game->Data.*c.setting);
        EXPECT_TRUE(StoredHas(std::string(c.member) + ":true"));
        EXPECT_EQ((Gui().*c.label)->text(), Localization::Get("On-Key"));
    }
    // Get hands back the key itself when it has no text for it, so the label comparisons above
    // could otherwise pass on bare keys.
    EXPECT_NE(Localization::Get("On-Key"), "On-Key") << "the labels read in the player's language";
}

TEST_F(SettingsTest, TheMusicSwitchSetsTheMusicVolume) {
    Open();
    Gui().ChangeMusicValue();
    EXPECT_EQ(music->volume(), 0.0f);
    Gui().ChangeMusicValue();
    EXPECT_EQ(music->volume(), 1.0f);
}

TEST_F(SettingsTest, InSurvivalTheMusicSwitchWritesTheSurvivalLabelAndTheMenuLeavesThePopUpLabel) {
    hubtest::SceneSetup survival;
    survival.survival = true;
    Open(survival);
    // These texts match no label the switch would write, so they stay only if the survival scene
    // leaves the town's labels alone.
    Gui().musicToggleText->SetText("town");
    Gui().popupToggleText->SetText("pop-ups");
    Gui().ChangeMusicValue();
    EXPECT_EQ(Gui().survivalMusicToggle->text(), Localization::Get("Off-Key"));
    EXPECT_EQ(Gui().musicToggleText->text(), "town");
    Gui().UpdateSettingsMenu();
    EXPECT_EQ(Gui().popupToggleText->text(), "pop-ups");
    EXPECT_EQ(Gui().survivalMusicToggle->text(), Localization::Get("Off-Key"));
}

TEST_F(SettingsTest, AStoredSettingThatIsNoSwitchReadsAsOnAndTheRestOfTheRecordStays) {
    // A string and a number stand where booleans belong. Both must read as on while spins still
    // reads 4, so a bad member does not cost the player the rest of the record.
    engine::PlayerPrefs::SetString("playerData", R"({"spins":4,"musicState":"loud","santaPopups":3})");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    Open();
    EXPECT_TRUE(game->Data.musicState);
    EXPECT_TRUE(game->Data.santaPopups);
    EXPECT_EQ(game->Data.spins, 4);
    Gui().SettingsClicked();
    EXPECT_EQ(Gui().currentIndex(), GUIManager::kSettingsScreen);
    EXPECT_EQ(Gui().musicToggleText->text(), Localization::Get("On-Key"));
    EXPECT_EQ(Gui().popupToggleText->text(), Localization::Get("On-Key"));
}

TEST_F(SettingsTest, TheSettingsScreensButtonsAreBoundToTheirSwitches) {
    Open();
    engine::Button* musicButton = ButtonOn(Gui().uiStates[GUIManager::kSettingsScreen], "Music");
    engine::Button* tipsButton = ButtonOn(Gui().uiStates[GUIManager::kSettingsScreen], "Tips");
    ASSERT_NE(musicButton, nullptr);
    ASSERT_NE(tipsButton, nullptr);
    musicButton->onClick.Invoke();
    tipsButton->onClick.Invoke();
    EXPECT_FALSE(game->Data.musicState);
    EXPECT_FALSE(game->Data.santaPopups);
    Gui().settingsButton->onClick.Invoke();
    EXPECT_EQ(Gui().currentIndex(), GUIManager::kSettingsScreen);
}

TEST_F(SettingsTest, TheModeButtonBringsUpThePlayModeChooser) {
    Open();
    // A mode is set first, so that the None expected below is a change the button made.
    game->SetPlayMode(GamePlayMode::Mobile);
    engine::Button* mode = ButtonOn(Gui().uiStates[GUIManager::kSettingsScreen], "Mode");
    ASSERT_NE(mode, nullptr);
    mode->onClick.Invoke();
    ASSERT_NE(game->_startScreen.get(), nullptr);
    EXPECT_TRUE(game->_startScreen->gameObject().activeInHierarchy());
    EXPECT_EQ(game->PlayMode(), GamePlayMode::None);
    EXPECT_EQ(game->gameState, GameState::PreMenu);
}

TEST_F(SettingsTest, TheNewsButtonShowsTheLeaderboardPanel) {
    Open();
    // The panel is hidden first, so that finding it active shows the button's effect.
    Gui().leaderboard->gameObject().SetActive(false);
    engine::Button* news = ButtonOn(Gui().uiStates[0], "News");
    ASSERT_NE(news, nullptr);
    news->onClick.Invoke();
    EXPECT_TRUE(Gui().leaderboard->gameObject().activeSelf());
}

}  // namespace
}  // namespace uitest
