/*
 * Renders small scenes offscreen and checks chosen pixels for projection, light, fog, textures,
 * render targets, particles, stereo and culling. A test usually places shapes on the camera's
 * axis, so that the middle pixel shows them, and compares Drawn with a colour worked out from the
 * settings. Most then change one thing and draw again in the same world, so later checks build on
 * the state that earlier ones left.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "tests/engine/opengl/OffscreenFixture.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/engine/render/ScreenOverlay.h"

namespace engine {
namespace {

using test::Near;

class OffscreenRender : public test::OffscreenFixture {};

TEST_F(OffscreenRender, SkyGroundAndAShapeWhereTheCameraProjectsIt) {
    // The slab's top is at y = -0.9, below the camera, so it fills the bottom row while the top
    // row looks over it into the sky.
    Shape(Vector3(0.0f, -1.0f, 10.0f), Mesh::Box(Vector3(40.0f, 0.2f, 40.0f)), Paint(Color::white));
    Shape(Vector3(0.0f, 0.0f, 5.0f), Mesh::Sphere(0.5f), Paint(Color::red));
    const Vector3 ball = camera->WorldToScreenPoint(Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, 0), sky));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight - 1), Color::white));
    // Screen points count from the bottom, image rows from the top.
    EXPECT_TRUE(Near(Drawn(static_cast<int>(ball.x), kHeight - 1 - static_cast<int>(ball.y)), Color::red));
}

TEST_F(OffscreenRender, ScreenshotSavesWhatWasDrawn) {
    test::TempFolder folder;
    // Set before the capture, so that the bare file name ends up in the temporary folder, where
    // the test looks for it.
    Application::SetPersistentDataPath(folder.path().string());
    Shape(Vector3(0.0f, 0.0f, 2.0f), Mesh::Box(Vector3(1.0f)), Paint(Color::green));
    // A frame has to be drawn first, or there would be no picture to save.
    world.Step(kFrame);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("shot.png"));
    int width = 0, height = 0, channels = 0;
    // The final 4 asks stb_image for four bytes a pixel whatever the file holds; the index below
    // relies on that.
    stbi_uc* pixels = stbi_load((folder.path() / "shot.png").string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    // Rows follow each other without gaps: for 64 x 48 the middle pixel starts at byte (24 * 64 +
    // 32) * 4 = 6272.
    const stbi_uc* centre = pixels + (static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width) + width / 2) * 4;
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
    // The top left pixel shows the sky; its red of 0.4 becomes 0.4 * 255 + 0.5, cut to 102.
    EXPECT_EQ(pixels[0], static_cast<stbi_uc>(sky.r * 255.0f + 0.5f));
    EXPECT_EQ(pixels[3], 255) << "the screen is opaque";
    // The pixels belong to stb_image's allocation and are released through its own function, after
    // the last read.
    stbi_image_free(pixels);
}

TEST_F(OffscreenRender, LitSurfacesAreBrightFacingTheLightAndAmbientAway) {
    GameObject& box = Shape(Vector3(0.0f, 0.0f, 3.0f), Mesh::Box(Vector3(1.0f)), Paint(Color::white, "Standard"));
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->SetIntensity(0.8f);
    // Ambient 0.2 and a light of 0.8 add up to 1 on a white face turned to the light, hence plain
    // white below.
    RenderSettings::Current().ambientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
    // The light shines along +z, onto the face the camera sees.
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::white));
    // Turned round, the light reaches only the far side, and the face towards the camera keeps
    // just the ambient 0.2.
    sun->transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color(0.2f, 0.2f, 0.2f, 1.0f)));
    box.GetComponent<MeshRenderer>()->SetSharedMaterial(Paint(Color::white));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::white)) << "unlit shaders ignore the light";
}

TEST_F(OffscreenRender, FogBlendsDistantSurfacesTowardsTheFogColour) {
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = Color::gray;
    // Fog grows evenly between the two distances: none for the wall at 3 m, (6 - 4) / (8 - 4) =
    // 0.5 at 6 m, and full at 20 m.
    settings.fogStartDistance = 4.0f;
    settings.fogEndDistance = 8.0f;
    GameObject& wall = Shape(Vector3(0.0f, 0.0f, 3.0f), Mesh::Box(Vector3(20.0f, 20.0f, 0.1f)), Paint(Color::red));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::red));
    wall.transform().SetPosition(Vector3(0.0f, 0.0f, 6.0f));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::Lerp(Color::red, Color::gray, 0.5f), 0.05f));
    wall.transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::gray));
    // At 20 m the wall no longer reaches the top row, so this pixel shows the cleared background.
    EXPECT_TRUE(Near(Drawn(kWidth / 2, 0), sky)) << "the clear colour is not fogged";
}

TEST_F(OffscreenRender, ScreenQuadsCoverTheSceneAndBlendByTheirAlpha) {
    Shape(Vector3(0.0f, 0.0f, 2.0f), Mesh::Box(Vector3(10.0f, 10.0f, 0.1f)), Paint(Color::white));
    auto* fade = camera->gameObject().AddComponent<test::ScreenOverlay>();
    fade->material->SetColor(Color::black);
    // Two opposite corners and the middle, to show that the quad reaches the edges of the screen.
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth / 2, kHeight / 2}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(Near(Drawn(x, y), Color::black));
    }
    // Half transparent black over white gives 0.5 in each channel, which is gray.
    fade->material->SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
    // The quad now ends at half the width, column 32: column 16 is under it, column 48 is not.
    fade->to = Vector2(0.5f, 1.0f);
    EXPECT_TRUE(Near(Drawn(kWidth / 4, kHeight / 2), Color::gray, 0.02f));
    EXPECT_TRUE(Near(Drawn(3 * kWidth / 4, kHeight / 2), Color::white)) << "only the left half is covered";
}

TEST_F(OffscreenRender, TexturesShowUprightAndTintedByTheMaterial) {
    auto texture = std::make_shared<Texture2D>(4, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, y < 8 ? Color::red : Color::blue);  // rows from the top
    }
    auto material = Paint(Color::white, "Unlit/Texture");
    material->SetMainTexture(texture);
    Shape(Vector3(0.0f, 0.0f, 1.0f), Mesh::Quad(), material);
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 4), Color::red));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, 3 * kHeight / 4), Color::blue));
    // The material's colour multiplies the texture's, so red becomes (0.5, 0, 0).
    material->SetColor(Color::gray);
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 4), Color(0.5f, 0.0f, 0.0f, 1.0f)));
}

TEST_F(OffscreenRender, ACameraWithARenderTextureDrawsIntoItAndMaterialsShowIt) {
    auto texture = std::make_shared<RenderTexture>(32, 32);
    auto monitor = Paint(Color::white, "Unlit/Texture");
    monitor->SetMainTexture(texture);
    Shape(Vector3(0.0f, 0.0f, 1.0f), Mesh::Quad(), monitor);
    // Behind the screen's camera, looking the other way at a red ball high in its view; drawn
    // first, so the screen shows this frame's picture.
    auto* feed = GameObject::Create("Feed")->AddComponent<Camera>();
    // The feed's camera looks along -z from z = -100 at a ball 5 m ahead of it. The screen's
    // camera looks along +z from the origin, so the ball can reach the screen only by way of the
    // texture.
    feed->transform().SetPosition(Vector3(0.0f, 0.0f, -100.0f));
    feed->transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    feed->SetClearFlags(CameraClearFlags::SolidColor);
    feed->SetBackgroundColor(Color::green);
    feed->SetTargetTexture(texture);
    // The lower depth puts this camera before the screen's in the frame. Drawn after it, the
    // monitor would show the picture of the frame before.
    feed->SetDepth(-1.0f);
    GameObject& ball = Shape(Vector3(0.0f, 2.0f, -105.0f), Mesh::Sphere(1.5f), Paint(Color::red));
    // Two points on the monitor, 0.3 m above and below its middle, which show the upper and lower
    // half of the feed's picture.
    const Vector3 top = camera->WorldToScreenPoint(Vector3(0.0f, 0.3f, 1.0f));
    const Vector3 bottom = camera->WorldToScreenPoint(Vector3(0.0f, -0.3f, 1.0f));
    const int x = kWidth / 2, topY = kHeight - 1 - static_cast<int>(top.y), bottomY = kHeight - 1 - static_cast<int>(bottom.y);
    EXPECT_TRUE(Near(Drawn(x, topY), Color::red)) << "the feed's picture, upright";
    EXPECT_TRUE(Near(Drawn(x, bottomY), Color::green));
    ball.transform().SetPosition(Vector3(0.0f, -2.0f, -105.0f));
    EXPECT_TRUE(Near(Drawn(x, topY), Color::green)) << "cleared each frame";
    EXPECT_TRUE(Near(Drawn(x, bottomY), Color::red));
    // From here on the texture keeps its content: the ball drawn low in the last frame stays, and
    // the ball moved up is added, so both points are red.
    feed->SetClearFlags(CameraClearFlags::Nothing);
    ball.transform().SetPosition(Vector3(0.0f, 2.0f, -105.0f));
    EXPECT_TRUE(Near(Drawn(x, topY), Color::red));
    EXPECT_TRUE(Near(Drawn(x, bottomY), Color::red)) << "a camera that does not clear keeps what it drew";
    EXPECT_TRUE(Near(Drawn(kWidth / 2, 0), sky)) << "the screen's own camera is untouched";
}

TEST_F(OffscreenRender, ParticlesShowAsFlakesThatFadeOverTheirLifetime) {
    GameObject* puff = GameObject::Create("Puff");
    puff->transform().SetPosition(Vector3(0.0f, 0.0f, 0.5f));
    auto* particles = puff->AddComponent<ParticleSystem>();
    // No playing on its own, no emission and no speed: the single particle emitted later is the
    // only one and stays in the middle of the screen.
    particles->SetPlayOnAwake(false);
    particles->SetEmissionRate(0.0f);
    particles->SetStartSpeed(0.0f);
    particles->SetStartLifetime(1.0f);
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), sky));
    particles->Emit(1);
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::white, 0.05f));
    // With the frame drawn before and the one drawn after, the particle is 26 * 0.02 = 0.52 s old
    // out of 1 s, so about 0.48 of its white is left, within the tolerance of one half.
    for (int frame = 0; frame < 24; ++frame) world.Step(kFrame);  // half its life
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::Lerp(sky, Color::white, 0.5f), 0.05f));
}

TEST_F(OffscreenRender, StereoDrawsBothEyesSideBySideFromEitherSideOfTheHead) {
    Shape(Vector3(0.0f, 0.0f, 0.5f), Mesh::Box(Vector3(0.01f, 1.0f, 0.01f)), Paint(Color::red));  // a thin post
    // Replaces the backend that SetUp installed; the world, camera and post stay as they are.
    OpenGLStart stereo = OpenGLRenderer::StartOffscreen(true);
    ASSERT_TRUE(stereo.backend) << stereo.error;
    world.GetSystem<RenderSystem>().SetBackend(std::move(stereo.backend));
    world.Step(kFrame);
    const FrameTarget& shot = world.GetSystem<RenderSystem>().ReadScreen();
    // Where the post shows in each half: left of that half's centre for the right eye, right of
    // it for the left eye.
    const auto postColumn = [&shot](int from, int to) {
        for (int x = from; x < to; ++x) {
            if (Near(shot.GetPixel(x, kHeight / 2), Color::red)) return x;
        }
        return -1;
    };
    // Each eye has 32 of the 64 columns, so the halves are centred on columns 16 and 48. A near
    // post appears shifted to the right for the left eye and to the left for the right eye;
    // swapped eyes would reverse both comparisons.
    const int leftEye = postColumn(0, kWidth / 2), rightEye = postColumn(kWidth / 2, kWidth);
    ASSERT_GE(leftEye, 0);
    ASSERT_GE(rightEye, 0);
    EXPECT_GT(leftEye, kWidth / 4);
    EXPECT_LT(rightEye, 3 * kWidth / 4);
}

TEST_F(OffscreenRender, HiddenRenderersAndCulledLayersAreNotDrawn) {
    GameObject& box = Shape(Vector3(0.0f, 0.0f, 2.0f), Mesh::Box(Vector3(1.0f)), Paint(Color::red));
    box.GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), sky));
    // Enabled again, so that in the next check only the layer can hide the box.
    box.GetComponent<MeshRenderer>()->SetEnabled(true);
    box.SetLayer(5);
    // The mask has one bit per layer; this one has all bits set except bit 5, the box's layer. The
    // -1 further down has all bits set and brings the box back.
    camera->SetCullingMask(~(1 << 5));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), sky));
    camera->SetCullingMask(-1);
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::red));
}

}  // namespace
}  // namespace engine
