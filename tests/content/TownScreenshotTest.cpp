/*
 * Draws the game's town scene into an offscreen image and checks the colours of chosen pixels. The
 * fixture builds a world with a real renderer, loads the scene, waits until nothing covers the
 * view and starts the first level. Each test then changes the scene, steps the world and only then
 * reads the screen, since a change shows once a frame has been drawn. World positions are turned
 * into pixels through the game's own camera, so the checks follow the scene's layout instead of
 * fixed coordinates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "actors/Enemy.h"
#include "content/Content.h"
#include "content/Looks.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/opengl/OpenGLRenderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/FullscrenFade.h"
#include "player/PlayerController.h"
#include "ui/GUIManager.h"
#include "ui/SceneController.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The town scene drawn offscreen by the OpenGL renderer, as a player sees it at a level's start.
class TownScreenshotTest : public ::testing::Test {
protected:
    // The order matters: the data path is set before the preferences are reloaded, and the backend
    // and content are in place before the scene loads. A fatal assertion here makes GoogleTest
    // skip the test body, so the tests may use the Game singleton without checking it.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's saved
        // data. The directory is emptied first because an id can come round again.
        const fs::path data = fs::temp_directory_path() / ("snowfight-town-shots-" + std::to_string(::getpid()));
        fs::remove_all(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPrefs::Reload();
        engine::Screen::SetResolution(kWidth, kHeight);
        engine::OpenGLStart start = engine::OpenGLRenderer::StartOffscreen();
        ASSERT_TRUE(start.backend) << start.error;
        world.GetSystem<engine::RenderSystem>().SetBackend(std::move(start.backend));
        Content::Register(world);
        world.LoadSceneNow(1);
        // The town starts behind its overlay and the rig's black screen; both lift in the menu.
        for (int frame = 0; frame < 60 * 5 && !ViewClear(); ++frame) world.Step(1.0f / 60.0f);
        ASSERT_TRUE(ViewClear());
        // Fixes the level before InitLevel, so the tests start from the same one whatever the menu
        // left selected.
        Game::instance->DynamicData.levelIndex = 0;
        Game::instance->InitLevel();
    }

    // Plays until the first enemy has come out; null if none did within the time.
    Enemy* PlayUntilAnEnemyStands() {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            world.Step(1.0f / 60.0f);
            const auto enemies = Game::instance->spawnManager->spawnParentEnemies->gameObject().GetComponentsInChildren<Enemy>();
            if (!enemies.empty()) return enemies.front();
        }
        return nullptr;
    }

    const engine::FrameTarget& Shot() { return world.GetSystem<engine::RenderSystem>().ReadScreen(); }

    // Both covers must be gone: the canvas group's alpha at exactly zero and the rig's fade
    // disabled. While the scene controller, game, player or fade does not exist yet the answer is
    // false, so SetUp can ask from the first frame on.
    static bool ViewClear() {
        const SceneController* scene = SceneController::instance.get();
        const PlayerController* rig = Game::instance ? Game::instance->Player() : nullptr;
        return scene && scene->myCanvasGroup->alpha() == 0.0f && rig && rig->_fade && !rig->_fade->enabled();
    }

    engine::World world;
};

// Compares channel by channel with the tolerance included, and ignores alpha. With 0.02, a red of
// 0.50 matches 0.52 but not 0.53.
bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(TownScreenshotTest, ShowsTheSkyTheSnowAndAnEnemyWhereTheCameraProjectsIt) {
    Enemy* enemy = PlayUntilAnEnemyStands();
    ASSERT_NE(enemy, nullptr);
    world.Step(1.0f / 60.0f);
    const engine::FrameTarget& shot = Shot();
    // Row 0 is the top of the image, so this pixel lies above the town in the middle of the view.
    const Color sky = shot.GetPixel(kWidth / 2, 0);
    EXPECT_TRUE(Near(sky, Looks::kSky, 0.02f)) << sky.r << " " << sky.g << " " << sky.b;
    // The lit snow at the player's feet: bright and nearly white.
    const Color ground = shot.GetPixel(kWidth / 2, kHeight - 1);
    EXPECT_GT(std::min({ground.r, ground.g, ground.b}), 0.6f) << ground.r << " " << ground.g << " " << ground.b;
    // A small gap between the strongest and weakest channel means nearly grey. Together with the
    // brightness check above it rules out both dark and strongly tinted ground.
    EXPECT_LT(std::max({ground.r, ground.g, ground.b}) - std::min({ground.r, ground.g, ground.b}), 0.15f);
    // The enemy's red coat where its body projects.
    const engine::Transform& body = *enemy->transform().Find("Body");
    const engine::Vector3 at = Game::instance->mainCamera->WorldToScreenPoint(body.position());
    ASSERT_GT(at.z, 0.0f) << "the enemy stands in front of the player";
    // Screen points count y upwards from the bottom while image rows count downwards from the top,
    // hence the flip: a y of 100.6 is cut to 100 and reads row 179 - 100 = 79.
    const Color coat = shot.GetPixel(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
    EXPECT_GT(coat.r, 0.5f) << coat.r << " " << coat.g << " " << coat.b;
    // Bright snow would pass the red check alone. Asking red to lead by 0.3 excludes it, since
    // white has its channels about equal.
    EXPECT_GT(coat.r, coat.g + 0.3f);
    EXPECT_GT(coat.r, coat.b + 0.3f);
}

TEST_F(TownScreenshotTest, PickupsAndPresentsShowInTheirColours) {
    const engine::Camera& camera = *Game::instance->mainCamera;
    const engine::Transform& eye = camera.transform();
    struct Prize {
        const char* path;
        float across;  // metres to the right of the view's centre
    };
    std::vector<std::pair<engine::GameObject*, engine::Vector3>> shown;
    // The order of this list fixes the indices used below: the heart is shown[0], to the left, and
    // the present is shown[1], to the right.
    for (const Prize& prize : {Prize{"Pickups/Heart", -0.8f}, Prize{"Presents/Big", 0.8f}}) {
        // Placed relative to the camera, 4 m ahead and 0.8 m to either side, so both are in view
        // wherever the level put the player.
        const engine::Vector3 at = eye.position() + eye.forward() * 4.0f + eye.right() * prize.across;
        const engine::Template* made = engine::Resources::Load(prize.path);
        ASSERT_NE(made, nullptr) << prize.path;
        shown.emplace_back(engine::Instantiate(*made, at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), at);
    }
    world.Step(1.0f / 60.0f);
    const engine::FrameTarget& shot = Shot();
    // Projects the position where the object was created, not its current transform, and applies
    // the same row flip as for the enemy's coat.
    const auto colourAt = [&](const engine::Vector3& point) {
        const engine::Vector3 on = camera.WorldToScreenPoint(point);
        return shot.GetPixel(static_cast<int>(on.x), kHeight - 1 - static_cast<int>(on.y));
    };
    const Color heart = colourAt(shown[0].second);
    EXPECT_GT(heart.r, heart.g + 0.3f) << "the heart pickup's red: " << heart.r << " " << heart.g << " " << heart.b;
    const Color present = colourAt(shown[1].second);
    EXPECT_GT(present.b, present.r + 0.2f) << "the big present's blue wrapping: " << present.r << " " << present.g << " " << present.b;
}

// The pixels inside a text's rectangle on the screen that change when its text is taken away.
int PixelsOfText(engine::World& world, engine::Text& text, const engine::Camera& camera) {
    const auto corners = text.rectTransform().GetWorldCorners();
    // The bounds start inverted, so the first corner replaces them and the others can only widen
    // the box.
    int left = kWidth, right = 0, top = kHeight, bottom = 0;
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 at = camera.WorldToScreenPoint(corner);
        left = std::min(left, static_cast<int>(at.x));
        right = std::max(right, static_cast<int>(at.x));
        top = std::min(top, kHeight - 1 - static_cast<int>(at.y));
        bottom = std::max(bottom, kHeight - 1 - static_cast<int>(at.y));
    }
    // Frames of no time, so that nothing but the text changes between the two.
    world.Step(0.0f);
    // Taken as a copy, so that the second read of the screen cannot alter the first picture.
    const engine::FrameTarget with = world.GetSystem<engine::RenderSystem>().ReadScreen();
    const std::string shown = text.text();
    text.SetText("");
    world.Step(0.0f);
    const engine::FrameTarget& without = world.GetSystem<engine::RenderSystem>().ReadScreen();
    // The caller gets its text back. No frame is drawn before the comparison, so the second
    // picture still lacks it.
    text.SetText(shown);
    int changed = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The tolerance lets tiny differences in shade pass as unchanged, so they count
            // neither inside nor outside.
            const bool differs = !Near(with.GetPixel(x, y), without.GetPixel(x, y), 0.02f);
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            (inside ? changed : outside) += differs;
        }
    }
    EXPECT_EQ(outside, 0) << "the text draws only inside its rectangle";
    return changed;
}

TEST_F(TownScreenshotTest, TheHeadsUpCountsShowInsideTheirRectangles) {
    ASSERT_NE(PlayUntilAnEnemyStands(), nullptr);
    GUIManager& gui = *Game::instance->guiManager;
    ASSERT_TRUE(gui.textEnemiesLeft);
    ASSERT_FALSE(gui.textEnemiesLeft->text().empty());
    // More than ten changed pixels show that glyphs were really drawn, without tying the test to a
    // font or to the number shown.
    EXPECT_GT(PixelsOfText(world, *gui.textEnemiesLeft, *Game::instance->mainCamera), 10);
}

TEST_F(TownScreenshotTest, TheRigsBlackScreenBlacksOutTheWholeView) {
    PlayerController& rig = *Game::instance->Player();
    rig.BlackScreen();
    world.Step(1.0f / 60.0f);
    const engine::FrameTarget& shot = Shot();
    // Two opposite corners, the centre and a point on the bottom edge stand in for the whole view;
    // a cover that stops short of a corner would fail.
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth / 2, kHeight / 2}, {kWidth - 1, kHeight - 1}, {kWidth / 3, kHeight - 1}}) {
        EXPECT_TRUE(Near(shot.GetPixel(x, y), Color::black, 0.01f)) << x << "," << y;
    }
    // Lifting the fade and finding the sky again shows that the black came from the fade and not
    // from a scene that had stopped drawing.
    rig.DisableFade();
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Near(Shot().GetPixel(kWidth / 2, 0), Looks::kSky, 0.02f)) << "the town shows again";
}

}  // namespace
