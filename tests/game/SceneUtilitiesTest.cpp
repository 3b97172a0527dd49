/*
 * Tests small scene components, each in an engine::World of its own. A test creates the object,
 * sets the component's public fields and steps the world, then reads the effect from engine state
 * such as shader globals, the time scale, a renderer or the disk. Since the components act during
 * a step, fields must be set before the step that is meant to use them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "HubFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Terrain.h"
#include "engine/time/Time.h"
#include "game/LightingManager.h"
#include "game/QuickScreenshot.h"
#include "game/SetLightmapsManually.h"
#include "game/StartupTimer.h"
#include "game/TerrainLod.h"
#include "game/TimeSetting.h"
#include "tests/support/TestNames.h"

namespace {

using engine::GameObject;

// Seconds per step; the expected time delta and the timer's text below are worked out from it.
constexpr float kFrame = 0.02f;

// One fog setting and the end distance the shaders should receive for it.
struct Fog {
    const char* name;
    bool enabled;
    float end;
    float expectedEnd;
};

class FogTable : public ::testing::TestWithParam<Fog> {};

// The start distance is passed on whether fog is enabled or not. Disabled fog gets the fixed end
// 10000 instead of its own, even where its own is larger, as with 20000.
TEST_P(FogTable, GoesToTheShadersAtStart) {
    const Fog& f = GetParam();
    engine::World world;
    auto* lighting = GameObject::Create("Lighting")->AddComponent<LightingManager>();
    lighting->fogEnable = f.enabled;
    lighting->fogStart = 12.0f;
    lighting->fogEnd = f.end;
    world.Step(kFrame);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_FogStart"), 12.0f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_FogEnd"), f.expectedEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, FogTable,
                         ::testing::Values(Fog{"On", true, 90.0f, 90.0f}, Fog{"Off", false, 90.0f, 10000.0f},
                                           Fog{"OffWhateverTheEnd", false, 20000.0f, 10000.0f}),
                         test_support::CaseName());

TEST(SceneUtilities, TheTimeSettingHoldsUntilSomethingElseSetsTheScale) {
    engine::World world;
    GameObject::Create("Time")->AddComponent<TimeSetting>()->timeSetting = 0.5f;
    world.Step(kFrame);
    // The second step runs wholly at the new scale, so its delta is 0.02 x 0.5 = 0.01.
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), kFrame * 0.5f);
    // The component sets the scale once and not on each frame; otherwise this 1.0 would be back at
    // 0.5 after the next step.
    engine::Time::SetTimeScale(1.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(SceneUtilities, TheTerrainOnTheObjectDrawsNoFinerThanLevelThree) {
    engine::World world;
    GameObject* ground = GameObject::Create("Terrain");
    auto* terrain = ground->AddComponent<engine::Terrain>();
    auto* lod = ground->AddComponent<TerrainLod>();
    // An object without terrain must get through the step as well.
    GameObject::Create("Bare")->AddComponent<TerrainLod>();
    world.Step(kFrame);
    EXPECT_EQ(lod->myTerrain.get(), terrain);
    EXPECT_EQ(terrain->heightmapMaximumLOD(), 3);
}

TEST(SceneUtilities, LightmapCommandsRunOnceAndClearTheirFlags) {
    engine::World world;
    GameObject* lit = GameObject::Create("Lit");
    auto* renderer = lit->AddComponent<engine::MeshRenderer>();
    auto* tool = lit->AddComponent<SetLightmapsManually>();
    auto* bare = GameObject::Create("Bare")->AddComponent<SetLightmapsManually>();
    tool->m_lightmapIndex = 2;
    tool->m_lightmapOffsetX = 0.5f;
    // The flags act as one-shot commands: a step carries them out and clears them.
    tool->m_setLightmapValues = true;
    bare->m_setLightmapValues = true;
    world.Step(kFrame);
    EXPECT_FALSE(tool->m_setLightmapValues);
    EXPECT_FALSE(bare->m_setLightmapValues) << "without a renderer the flag only clears";
    EXPECT_EQ(renderer->lightmapIndex(), 2);
    // The vector holds the scale in its first two parts and the offset in the last two, so an x
    // offset of 0.5 lands third.
    EXPECT_EQ(renderer->lightmapScaleOffset(), engine::Vector4(1.0f, 1.0f, 0.5f, 0.0f));

    // The tool and the renderer are given different indices. If the earlier set command were still
    // active, the renderer would end at 0 instead of 7.
    renderer->SetLightmapIndex(7);
    tool->m_lightmapIndex = 0;
    tool->m_getLightmapValues = true;
    world.Step(kFrame);
    EXPECT_EQ(tool->m_lightmapIndex, 7);
    EXPECT_EQ(renderer->lightmapIndex(), 7) << "set ran once";

    tool->m_setLightmapArray = true;
    world.Step(kFrame);
    EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty()) << "an empty array changes nothing";
    auto first = std::make_shared<engine::Texture2D>(2, 2);
    auto second = std::make_shared<engine::Texture2D>(2, 2);
    tool->m_lightmapArray = {first, second};
    // The command has to be raised again for the filled array. Its order is kept, so the second
    // texture becomes lightmap 1.
    tool->m_setLightmapArray = true;
    world.Step(kFrame);
    ASSERT_EQ(engine::LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(engine::LightmapSettings::lightmaps()[1].lightmapColor, second);
    EXPECT_FALSE(tool->m_setLightmapArray);
}

TEST(SceneUtilities, TheStartupTimerLogsTheTimeSinceItsCreation) {
    engine::World world;
    // Puts the timer's creation at a time other than zero. 75 steps of 0.02 s make 1.5 s, while
    // counting from the start of the world would give 1.52 s.
    world.Step(kFrame);
    auto* timer = GameObject::Create("Timer")->AddComponent<StartupTimer>();
    for (int frame = 0; frame < 75; ++frame) world.Step(kFrame);
    // Starts listening just before Stop, so the single line expected is the timer's own.
    hubtest::LogLines warnings(engine::LogType::Warning);
    timer->Stop();
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(warnings.lines[0], "STARTUP : 00:00:01.5000");
}

TEST(SceneUtilities, TheScreenshotKeySavesThePng) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("snowfight-quick-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::World world;
    // Sends the picture to the temporary folder, which is where the test looks for it.
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Screen::SetResolution(4, 2);
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject::Create("Shots")->AddComponent<QuickScreenshot>()->size = 2;
    auto input = std::make_shared<engine::ScriptedInputSource>();
    // The key is scripted for frame 3, so two steps must leave no file, and the three after them
    // give the tap and the saving time to happen.
    input->Tap(3, engine::KeyCode::S);
    engine::Input::SetSource(input);
    const std::filesystem::path shot = folder / "screenshot.png";
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_FALSE(std::filesystem::exists(shot));
    for (int frame = 0; frame < 3; ++frame) world.Step(kFrame);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(folder);
}

}  // namespace
