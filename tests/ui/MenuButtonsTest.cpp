/*
 * Presses the interface's menu buttons by name and checks where each one leads: another screen,
 * the lobby scene, a quit request, a running game or a rebuilt scene. Each test loads a scene,
 * invokes a button's click handler directly and lets time run before it looks at the active
 * screens, because screens change over several frames.
 */
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

namespace uitest {
namespace {

// The menu buttons that lead out of a screen: to the lobby, out of the game, into a survival run,
// back to the map, or into the scene afresh.
class MenuButtonsTest : public InterfaceTest {
protected:
    // The lobby is replaced by a counter, so a test can tell that the scene was loaded without
    // building it.
    MenuButtonsTest() { world.RegisterScene(0, "Lobby", [this] { ++lobbyBuilds; }); }
    // The quit request belongs to the application and not to the scene, so it would carry over
    // into later tests.
    ~MenuButtonsTest() override { engine::Application::ClearQuitRequest(); }

    // Finds the button below a screen and fires its click without a pointer. A failed ASSERT
    // leaves just this helper; the calling test runs on.
    static void Press(const engine::Ref<engine::GameObject>& screen, const std::string& name) {
        engine::Transform* node = screen ? screen->transform().Find(name) : nullptr;
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
    }

    int lobbyBuilds = 0;
};

TEST_F(MenuButtonsTest, TheMapLeadsToTheLobbyOrOutOfTheGame) {
    LoadScene();
    Press(Gui().uiStates[0], "Lobby");
    Seconds(3.0f);
    EXPECT_EQ(lobbyBuilds, 1);

    // The first press left for the lobby, so the map has to be loaded again before its other
    // button can be tried.
    LoadScene();
    Press(Gui().uiStates[0], "QuitGame");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(game->Data.hasQuit);
}

TEST_F(MenuButtonsTest, TheMapOpensTheSettingsWhichRecenterAndLeadBack) {
    LoadScene();
    Press(Gui().uiStates[0], "Settings");
    Seconds(0.4f);
    EXPECT_EQ(ActiveScreens(Gui().uiStates), std::vector<int>{7});
    Press(Gui().uiStates[7], "Recenter");
    Seconds(0.1f);
    EXPECT_EQ(Rig().hudMessageText->text(), "Re-centering in 3 seconds");
    Press(Gui().uiStates[7], "Back");
    Seconds(0.4f);
    EXPECT_EQ(ActiveScreens(Gui().uiStates), std::vector<int>{0});
}

TEST_F(MenuButtonsTest, SurvivalsStartScreenOpensItsSettingsAndTheirBackReturns) {
    LoadScene({.survival = true, .checkpoints = 3});
    Press(Gui().survivalStates[0], "Settings");
    Seconds(1.0f);
    EXPECT_EQ(ActiveScreens(Gui().survivalStates), std::vector<int>{2});
    Press(Gui().survivalStates[2], "Back");
    Seconds(1.0f);
    EXPECT_EQ(ActiveScreens(Gui().survivalStates), std::vector<int>{0});
}

TEST_F(MenuButtonsTest, TheLastLevelsScreenLeadsBackToTheMap) {
    LoadScene();
    Gui().SwitchState(3);
    Seconds(0.4f);
    Press(Gui().uiStates[3], "Map");
    Seconds(0.4f);
    EXPECT_EQ(ActiveScreens(Gui().uiStates), std::vector<int>{0});
}

TEST_F(MenuButtonsTest, SurvivalStartsFromItsMenuAndItsResultScreensStartTheSceneAfresh) {
    LoadScene({.survival = true, .checkpoints = 3});
    ASSERT_NE(game->gameState, GameState::Game);
    Press(Gui().survivalStates[0], "Start");
    EXPECT_EQ(game->gameState, GameState::Game);
    for (const int screen : {3, 4}) {
        SCOPED_TRACE(screen);
        // Restart destroys the old game, which the emptied reference proves. The fixture's pointer
        // must then be taken anew from Game::instance, or the next round would use the destroyed
        // object.
        const engine::Ref<Game> before = game;
        Press(Gui().survivalStates[screen], "Restart");
        Seconds(0.1f);
        EXPECT_FALSE(before);
        game = static_cast<hubtest::TestGame*>(Game::instance.get());
        ASSERT_NE(game, nullptr);
        EXPECT_NE(game->gameState, GameState::Game);
    }
}

}  // namespace
}  // namespace uitest
