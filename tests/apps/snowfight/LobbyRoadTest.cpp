/*
 * Walks from the lobby scene into the town or the woodlands and back, checking the active scene,
 * the game's state and the lines the walk reports. The fixture loads the lobby as scene 0 and
 * steps the world by hand at the walk's own frame time; nothing advances between steps. LobbyWalk
 * drives the way in, while the tests call the game's quit methods for the way out and then check
 * that the lobby's rig is back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/snowfight/LobbyWalk.h"
#include "content/Content.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/ui/VRPointerInputModule.h"
#include "game/Game.h"
#include "tests/apps/snowfight/FreshDataFolder.h"
#include "ui/Boot.h"

namespace {

constexpr float kFrame = LobbyWalk::FrameTime;

class LobbyRoad : public ::testing::Test {
protected:
    LobbyRoad() {
        Content::Register(world);
        world.LoadSceneNow(0);
    }
    ~LobbyRoad() override { engine::Application::ClearQuitRequest(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Steps until the active scene is `scene`, for at most `seconds`.
    void UntilScene(int scene, float seconds) {
        // Running out of time is not a failure here, so the caller has to check the scene
        // afterwards.
        for (float t = 0.0f; t < seconds && world.activeSceneIndex() != scene; t += kFrame) world.Step(kFrame);
    }

    // Back in the lobby from a level scene: its rig is up with the laser as the interface's pointer.
    void ExpectTheLobbyAgain() {
        // An ASSERT that fails in this helper returns only from the helper; the test that called
        // it goes on.
        UntilScene(0, 3.0f);
        ASSERT_EQ(world.activeSceneIndex(), 0);
        EXPECT_EQ(Game::instance.get(), nullptr);
        // One frame in the lobby before its rig is looked for.
        Frames(1);
        const Boot* boot = engine::FindObjectOfType<Boot>();
        ASSERT_NE(boot, nullptr);
        ASSERT_NE(boot->Rig(), nullptr);
        EXPECT_EQ(engine::VRPointerInputModule::pointer(), boot->Rig()->GetComponentInChildren<engine::sdk::LaserPointer>());
    }

    // Declared before the world, so the folder is set up before the world is built and removed
    // only after the world is destroyed.
    const snowfight::test::FreshDataFolder data{"snowfight-lobby-road"};
    engine::World world;
    std::vector<std::string> lines;
    LobbyWalk::Report report = [this](const std::string& line) { lines.push_back(line); };
};

// From the lobby through the town's selector into the town, a level started and left, back to
// the lobby with its rig and laser, and into the town again.
TEST_F(LobbyRoad, TheLobbyLeadsIntoTheTownAndTheTownBackToTheLobby) {
    ASSERT_TRUE(LobbyWalk::IntoTheTown(world, report));
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"lobby: the town's selector faces the player",
                                               "lobby: play pressed on the town's selector"}));
    Frames(2);
    Game& game = *Game::instance;
    EXPECT_EQ(game.gameState, GameState::Menu);
    // The level is chosen first, as InitLevel takes no argument.
    game.DynamicData.levelIndex = 0;
    game.InitLevel();
    Frames(30);
    EXPECT_EQ(game.gameState, GameState::Game);
    // Leaving takes two stages, from the level to the town's menu and from there to the lobby,
    // with a frame stepped in between.
    game.QuitToMenu();
    Frames(1);
    game.QuitToMainMenu();
    ExpectTheLobbyAgain();

    // The report only appends, so the list is emptied to make the count of 2 below stand for the
    // second walk alone.
    lines.clear();
    ASSERT_TRUE(LobbyWalk::IntoTheTown(world, report));
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LobbyRoad, TheLobbyLeadsIntoSurvivalInTheWoodlandsAndBack) {
    ASSERT_TRUE(LobbyWalk::Into(world, LobbyWalk::Place::Woodlands, report));
    EXPECT_EQ(world.activeSceneIndex(), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"lobby: the woodlands' selector faces the player",
                                               "lobby: play pressed on the woodlands' selector"}));
    Frames(2);
    EXPECT_TRUE(Game::instance->survivalMode);
    Game::instance->QuitToMainMenu();
    ExpectTheLobbyAgain();
}

TEST_F(LobbyRoad, AWalkWithoutTheLobbysSelectorsGivesUpAtOnce) {
    // Starts the walk from the town scene, where the lobby's selector is not found; the single
    // reported line shows that no later stage was reached.
    world.LoadSceneNow(1);
    EXPECT_FALSE(LobbyWalk::IntoTheTown(world, report));
    EXPECT_EQ(lines, std::vector<std::string>{"lobby: no level selector for the town"});
}

}  // namespace
