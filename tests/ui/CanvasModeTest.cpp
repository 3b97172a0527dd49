/*
 * Checks that each canvas has exactly one of its two raycasters switched on, and that the play
 * mode decides which. The tests load the hub, show the menu board, change the mode and read the
 * state of the canvases back as short words. The last part takes the hub away to see what a canvas
 * does on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/VRGraphicRaycaster.h"
#include "tests/game/HubFixture.h"
#include "ui/CanvasController.h"

namespace {

// The raycaster each shown canvas has switched on: "vr", "touch", or "both" / "none".
std::vector<const char*> CanvasModes() {
    std::vector<const char*> modes;
    for (const CanvasController* canvas : engine::FindObjectsOfType<CanvasController>()) {
        const bool vr = canvas->_gvrRaycaster->enabled();
        const bool touch = canvas->_raycaster->enabled();
        modes.push_back(vr && touch ? "both" : vr ? "vr" : touch ? "touch" : "none");
    }
    return modes;
}

class CanvasMode : public hubtest::HubTest {
protected:
    engine::GameObject& MenuBoard() const { return game->guiManager->canvas->gameObject(); }
};

TEST_F(CanvasMode, EveryCanvasFollowsThePlayModeInTheFrameOfTheChange) {
    Load({.cardboard = true});
    Frames(1);
    ASSERT_EQ(game->PlayMode(), GamePlayMode::None);
    MenuBoard().SetActive(true);
    Frames(1);
    // With no canvas found, the loops below would pass without checking anything.
    ASSERT_FALSE(CanvasModes().empty());
    for (const char* mode : CanvasModes()) EXPECT_STREQ(mode, "touch");

    game->SetPlayMode(GamePlayMode::Vr);
    for (const char* mode : CanvasModes()) EXPECT_STREQ(mode, "vr");
    game->SetPlayMode(GamePlayMode::Mobile);
    for (const char* mode : CanvasModes()) EXPECT_STREQ(mode, "touch");
    // A hidden canvas hears the change too.
    MenuBoard().SetActive(false);
    // The mode changes while the board is inactive, and no frame is stepped after it is shown
    // again, so the canvas must have switched while hidden.
    game->SetPlayMode(GamePlayMode::Vr);
    MenuBoard().SetActive(true);
    for (const char* mode : CanvasModes()) EXPECT_STREQ(mode, "vr");
    game->SetPlayMode(GamePlayMode::MagicWindow);
    for (const char* mode : CanvasModes()) EXPECT_STREQ(mode, "touch");
}

TEST_F(CanvasMode, TheHeadsetBuildsCanvasesStartOnTheVRPointerAndACanvasWithoutAHubOnTouch) {
    Load();
    Frames(1);
    MenuBoard().SetActive(true);
    Frames(1);
    ASSERT_FALSE(CanvasModes().empty());
    for (const char* mode : CanvasModes()) EXPECT_STREQ(mode, "vr");

    // The frame after this lets the hub go, so that the new canvas starts with no instance to ask.
    engine::Destroy(&game->gameObject());
    Frames(1);
    ASSERT_EQ(Game::instance.get(), nullptr);
    engine::GameObject* object = engine::GameObject::Create("Canvas");
    auto* canvas = object->AddComponent<CanvasController>();
    // Both raycasters are set before the next frame, in which the canvas picks between them.
    canvas->_gvrRaycaster = object->AddComponent<engine::VRGraphicRaycaster>();
    canvas->_raycaster = object->AddComponent<engine::GraphicRaycaster>();
    Frames(1);
    EXPECT_FALSE(canvas->_gvrRaycaster->enabled());
    EXPECT_TRUE(canvas->_raycaster->enabled());
}

}  // namespace
