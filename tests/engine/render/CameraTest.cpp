/*
 * Tests which camera counts as the main one, how its aspect is found, how rays and screen points
 * convert into each other, and what rendering clears and calls back. Each test makes its own World
 * before any object; a Step of that world is one frame, in which the enabled cameras render. Probe
 * components on the cameras' objects count the callbacks and keep the pixel they found, so the
 * tests can tell afterwards what a frame did.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

// The default tag is not the one Camera::main prefers, so a camera made without a tag can only be
// the fallback.
Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* object = GameObject::Create(name);
    object->SetTag(tag);
    return object->AddComponent<Camera>();
}

TEST(Camera, MainPrefersTheTaggedEnabledCameraAndFallsBackToAnyEnabledOne) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera("plain");
    Camera* tagged = MakeCamera("tagged", "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->SetEnabled(true);
    // The camera itself is enabled again here; an inactive object is enough to rule it out.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    Destroy(&plain->gameObject());
    world.Step(kFrame);
    // The step has carried out the destruction, and the tagged camera's object is still inactive,
    // so no candidate is left.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, AspectFollowsTheTargetUntilSetAndAgainAfterReset) {
    World world;
    Camera* camera = MakeCamera("cam");
    EXPECT_EQ(camera->pixelWidth(), 1920);
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    camera->SetAspect(2.0f);
    // The screen is now square, which would give 1, but the aspect set by hand stays at 2 until it
    // is reset.
    Screen::SetResolution(800, 800);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // A target texture takes the screen's place: 400 / 100 gives an aspect of 4.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(400, 100));
    EXPECT_EQ(camera->pixelHeight(), 100);
    EXPECT_FLOAT_EQ(camera->aspect(), 4.0f);
}

// The viewport runs from (0, 0) at the bottom left to (1, 1) at the top right. The direction may
// have any length, as the test normalizes it.
struct RayCase {
    const char* name;
    bool orthographic;
    Vector2 viewport;
    Vector3 direction;
};

class CameraRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(CameraRays, ViewportRaysAndScreenPointsAgree) {
    const RayCase& c = GetParam();
    World world;
    Screen::SetResolution(1000, 1000);
    Camera* camera = MakeCamera("cam");
    // With 90 degrees on a square screen the view reaches as far sideways as it is deep, since tan
    // 45° is 1. That is why the top right corner expects (1, 1, 1) and the left edge (-1, 0, 1).
    camera->SetFieldOfView(90.0f);
    camera->SetOrthographic(c.orthographic);
    camera->transform().SetPosition({0, 1, -10});
    const Ray ray = camera->ViewportPointToRay(c.viewport);
    EXPECT_NEAR(glm::length(ray.direction - Vec3::Normalized(c.direction)), 0.0f, 1e-4f) << c.name;
    // Goes there and back: a point 5 along the ray must project onto the pixel the ray came from,
    // so viewport 0.5 gives 500. A positive z means that it lies in front of the camera.
    const Vector3 onRay = ray.GetPoint(5.0f);
    const Vector3 screen = camera->WorldToScreenPoint(onRay);
    EXPECT_NEAR(screen.x, c.viewport.x * 1000.0f, 0.05f) << c.name;
    EXPECT_NEAR(screen.y, c.viewport.y * 1000.0f, 0.05f) << c.name;
    EXPECT_GT(screen.z, 0.0f) << c.name;
    const Ray fromPixel = camera->ScreenPointToRay(c.viewport * 1000.0f);
    // The origin matters most in the orthographic case, where rays are parallel and differ only in
    // where they start.
    EXPECT_NEAR(glm::length(fromPixel.origin - ray.origin), 0.0f, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraRays,
                         ::testing::Values(RayCase{"centre", false, {0.5f, 0.5f}, {0, 0, 1}},
                                           RayCase{"top right corner", false, {1.0f, 1.0f}, {1, 1, 1}},
                                           RayCase{"left edge", false, {0.0f, 0.5f}, {-1, 0, 1}},
                                           RayCase{"orthographic corner", true, {0.0f, 1.0f}, {0, 0, 1}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "left edge" becomes "left_edge".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

class PostRenderProbe : public Component {
public:
    int calls = 0;
    Color seen;
    void OnPostRender() override {
        ++calls;
        // Read inside the callback, while the camera's target is still the current one. The clear
        // gives every pixel the same colour, so one is enough.
        seen = World::Current().GetSystem<RenderSystem>().currentTarget().GetPixel(0, 0);
    }
};

TEST(Camera, ClearFlagsDecideWhatThePostRenderCallbackFindsInTheTarget) {
    World world;
    Screen::SetResolution(4, 4);
    Camera* camera = MakeCamera("cam", "MainCamera");
    auto* probe = camera->gameObject().AddComponent<PostRenderProbe>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::red);
    world.Step(kFrame);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->seen, Color::red);
    camera->SetClearFlags(CameraClearFlags::Nothing);
    // A different colour, so that a clear done by mistake would show as blue.
    camera->SetBackgroundColor(Color::blue);
    world.Step(kFrame);
    EXPECT_EQ(probe->seen, Color::red);  // "don't clear" keeps the last frame
    camera->SetEnabled(false);
    world.Step(kFrame);
    // The third step ran with the camera disabled and added no call.
    EXPECT_EQ(probe->calls, 2);
}

// Adds a probe to its own object the first time it is called.
class ProbeAdder : public Component {
public:
    PostRenderProbe* added = nullptr;
    void OnPostRender() override {
        // The check keeps it to a single probe, however many frames follow.
        if (!added) added = gameObject().AddComponent<PostRenderProbe>();
    }
};

// Each frame reaches the enabled components its cameras' objects have as it renders them, in the
// cameras' order of that frame; one added during the pass waits for the next frame.
TEST(Camera, PostRenderFollowsTheComponentsOfEachCameraFrameByFrame) {
    World world;
    Screen::SetResolution(4, 4);
    Camera* near = MakeCamera("near");
    Camera* far = MakeCamera("far");
    far->SetDepth(1.0f);
    auto* nearProbe = near->gameObject().AddComponent<PostRenderProbe>();
    auto* farProbe = far->gameObject().AddComponent<PostRenderProbe>();
    world.Step(kFrame);
    auto* adder = near->gameObject().AddComponent<ProbeAdder>();
    world.Step(kFrame);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->calls, 0);
    // Lifts this camera above the other's depth of 1 and so swaps their order; the counts must
    // come out right all the same.
    near->SetDepth(2.0f);
    farProbe->SetEnabled(false);
    world.Step(kFrame);
    // Three frames so far: this probe saw all of them, the far one missed the third while
    // disabled, and the added one, which sat out the frame it was added in, has seen one.
    EXPECT_EQ(nearProbe->calls, 3);
    EXPECT_EQ(farProbe->calls, 2);
    EXPECT_EQ(adder->added->calls, 1);
    farProbe->SetEnabled(true);
    // The far probe is enabled again, but its camera no longer renders, so its count stays at 2.
    far->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(nearProbe->calls, 4);
    EXPECT_EQ(farProbe->calls, 2);
    EXPECT_EQ(adder->added->calls, 2);
}

TEST(Camera, CullingMaskSelectsLayers) {
    World world;
    Camera* camera = MakeCamera("cam");
    // Bit n of the mask stands for layer n, so this one shows layer 5 alone.
    camera->SetCullingMask(1 << 5);
    EXPECT_TRUE(camera->SeesLayer(5));
    EXPECT_FALSE(camera->SeesLayer(0));
    // -1 has all bits set, including bit 31, the sign bit, which is the layer checked next.
    camera->SetCullingMask(-1);
    EXPECT_TRUE(camera->SeesLayer(31));
}

}  // namespace
}  // namespace engine
