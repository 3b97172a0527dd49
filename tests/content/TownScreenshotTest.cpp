#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "actors/Enemy.h"
#include "content/Content.h"
#include "content/Looks.h"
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
#include "tests/engine/render/ScreenOverlay.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The town scene drawn offscreen by the OpenGL renderer, as a player sees it at a level's start.
class TownScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        world.Step(1.0f / 60.0f);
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

    engine::World world;
};

bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(TownScreenshotTest, ShowsTheSkyTheSnowAndAnEnemyWhereTheCameraProjectsIt) {
    Enemy* enemy = PlayUntilAnEnemyStands();
    ASSERT_NE(enemy, nullptr);
    world.Step(1.0f / 60.0f);
    const engine::FrameTarget& shot = Shot();
    const Color sky = shot.GetPixel(kWidth / 2, 0);
    EXPECT_TRUE(Near(sky, Looks::kSky, 0.02f)) << sky.r << " " << sky.g << " " << sky.b;
    // The lit snow at the player's feet: bright and nearly white.
    const Color ground = shot.GetPixel(kWidth / 2, kHeight - 1);
    EXPECT_GT(std::min({ground.r, ground.g, ground.b}), 0.6f) << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_LT(std::max({ground.r, ground.g, ground.b}) - std::min({ground.r, ground.g, ground.b}), 0.15f);
    // The enemy's red coat where its body projects.
    const engine::Transform& body = *enemy->transform().Find("Body");
    const engine::Vector3 at = Game::instance->mainCamera->WorldToScreenPoint(body.position());
    ASSERT_GT(at.z, 0.0f) << "the enemy stands in front of the player";
    const Color coat = shot.GetPixel(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
    EXPECT_GT(coat.r, 0.5f) << coat.r << " " << coat.g << " " << coat.b;
    EXPECT_GT(coat.r, coat.g + 0.3f);
    EXPECT_GT(coat.r, coat.b + 0.3f);
}

TEST_F(TownScreenshotTest, AFullFadeBlacksOutTheWholeView) {
    auto* fade = Game::instance->mainCamera->gameObject().AddComponent<engine::test::ScreenOverlay>();
    fade->material->SetColor(Color::black);
    world.Step(1.0f / 60.0f);
    const engine::FrameTarget& shot = Shot();
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth / 2, kHeight / 2}, {kWidth - 1, kHeight - 1}, {kWidth / 3, kHeight - 1}}) {
        EXPECT_TRUE(Near(shot.GetPixel(x, y), Color::black, 0.01f)) << x << "," << y;
    }
    fade->SetEnabled(false);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Near(Shot().GetPixel(kWidth / 2, 0), Looks::kSky, 0.02f)) << "the town shows again";
}

}  // namespace
