/*
 * Checks what reaches the screen: quads drawn in immediate mode over a camera's clear colour, the
 * errors for misused GL calls, and screenshots written as PNG. The drawing tests set the
 * resolution and camera first, then step the World once, since that step renders the frame that
 * the pixel reads and the capture use. The overlay draws from OnPostRender, so its quad lands on a
 * screen the camera has already cleared.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <memory>

#include "engine/core/Objects.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/core/Screen.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/TestNames.h"
#include "tests/engine/render/ScreenOverlay.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

using Overlay = test::ScreenOverlay;

struct OverlayCase {
    const char* name;
    Color overlay;
    Color expected;
};

class OverlayBlend : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayBlend, ScreenQuadIsRecordedAndFilledOverTheClearColour) {
    const OverlayCase& c = GetParam();
    World world;
    Screen::SetResolution(8, 8);
    auto* camera = GameObject::Create("cam")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::white);
    auto* overlay = camera->gameObject().AddComponent<Overlay>();
    overlay->material->SetColor(c.overlay);
    overlay->to = {0.5f, 1.0f};  // left half only
    world.Step(kFrame);
    RenderSystem& render = world.GetSystem<RenderSystem>();
    // One Begin and End pair gives one recorded command; the count is asserted because the next
    // line takes the first element.
    ASSERT_EQ(render.immediate().commands().size(), 1u);
    const GLDrawCommand& command = render.immediate().commands()[0];
    EXPECT_EQ(command.shaderName, "Oculus/Unlit Transparent Color");
    EXPECT_EQ(command.vertices.size(), 4u);
    // The quad spans half of 8 columns, x 0 to 3, so x = 1 lies inside it and x = 6 still shows
    // the white clear. For half black over white, red is 0 * 0.5 + 1 * 0.5 = 0.5, while alpha is
    // expected to stay 1.
    const Color left = render.screen().GetPixel(1, 4);
    EXPECT_NEAR(left.r, c.expected.r, 0.01f) << c.name;
    EXPECT_NEAR(left.a, c.expected.a, 0.01f) << c.name;
    EXPECT_EQ(render.screen().GetPixel(6, 4), Color::white) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlayBlend,
                         ::testing::Values(OverlayCase{"opaque_black", Color::black, Color::black},
                                           OverlayCase{"half_black", {0, 0, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 1.0f}},
                                           OverlayCase{"clear", Color::clear, Color::white}),
                         test_support::CaseName());

TEST(GL, UnmatchedPopAndStrayVerticesAreReportedAndIgnored) {
    World world;
    test::LogCapture log;
    // Each of the three calls lacks its partner: a pop without a push, a vertex outside Begin and
    // End, an End without a Begin. Each must log one error and record nothing.
    GL::PopMatrix();
    GL::Vertex3(0, 0, 0);
    GL::End();
    int errors = 0;
    for (const LogMessage& message : log.messages()) errors += message.type == LogType::Error;
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(world.GetSystem<RenderSystem>().immediate().commands().empty());
}

struct CaptureCase {
    const char* name;
    // Multiplies the 4 by 2 screen: 3 gives 12 by 6, and 0 acts as 1 and still gives 4 by 2.
    int superSize;
    int expectedWidth;
};

class Screenshot : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Screenshot, PngHoldsTheFrameAndReadsBack) {
    const CaptureCase& c = GetParam();
    test::TempFolder folder;
    World world;
    // The capture below passes a bare file name, which lands in this folder, so the path must be
    // set before it.
    Application::SetPersistentDataPath(folder.path().string());
    Screen::SetResolution(4, 2);
    auto* camera = GameObject::Create("cam")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::red);
    world.Step(kFrame);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("screenshot.png", c.superSize));
    int width = 0, height = 0, channels = 0;
    const std::string file = (folder.path() / "screenshot.png").string();
    // Asking for 4 channels fixes the layout at four bytes a pixel, which the indexes below depend
    // on: for 12 by 6 the last pixel starts at 71 * 4 = 284.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, c.expectedWidth);
    EXPECT_EQ(height, c.expectedWidth / 2);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[(width * height - 1) * 4], 255);
    stbi_image_free(pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, Screenshot,
                         ::testing::Values(CaptureCase{"plain", 1, 4}, CaptureCase{"super_size_3", 3, 12},
                                           CaptureCase{"size_below_one", 0, 4}),
                         test_support::CaseName());

TEST(Screenshot, UnwritablePathFailsWithAnError) {
    World world;
    test::LogCapture log;
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/nonexistent-folder/shot.png"));
    // back() needs at least one message, so an empty log has to end the test here.
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back().type, LogType::Error);
}

}  // namespace
}  // namespace engine
