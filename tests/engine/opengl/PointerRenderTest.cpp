/*
 * Draws a pointer into an offscreen screen and judges the picture by counting white pixels or
 * sampling single ones. A test places the pointer, may hand it a hover point, then calls Shot,
 * which advances the world and reads the screen back. PixelOf turns world points into picture
 * positions, so checks can be written for places in the scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/VRPointer.h"
#include "engine/ui/VRPointerInputModule.h"
#include "tests/engine/opengl/OffscreenFixture.h"

namespace engine {
namespace {

using test::Near;

// The trigger stays idle, so a test steers the pointer through its transform and hover point
// alone.
class TestPointer final : public VRPointer {
public:
    bool TriggerDown() const override { return false; }
    bool TriggerUp() const override { return false; }
};

// The interface's VR pointer over an empty sky, on a screen large enough for the reticle to
// cover several pixels.
class PointerRender : public test::OffscreenFixture {
protected:
    static constexpr int kBigWidth = 640;
    static constexpr int kBigHeight = 480;

    void SetUp() override {
        OffscreenFixture::SetUp();
        Screen::SetResolution(kBigWidth, kBigHeight);
    }

    TestPointer& Pointer(const Vector3& at) {
        auto* pointer = GameObject::Create("Pointer")->AddComponent<TestPointer>();
        pointer->transform().SetPosition(at);
        VRPointerInputModule::SetPointer(pointer);
        return *pointer;
    }

    const FrameTarget& Shot() {
        // The step comes first so that a hover point or SetActive call made since the last shot
        // reaches the picture.
        world.Step(kFrame);
        return world.GetSystem<RenderSystem>().ReadScreen();
    }

    // Where a point of the world shows, as image column and row.
    std::pair<int, int> PixelOf(const Vector3& point) const {
        const Vector3 at = camera->WorldToScreenPoint(point);
        // Screen points count y upwards from the bottom, picture rows downwards from the top: y =
        // 0 becomes row 479.
        return {static_cast<int>(at.x), kBigHeight - 1 - static_cast<int>(at.y)};
    }

    // White pixels in the square of `reach` pixels around a point of the world.
    int WhiteAround(const FrameTarget& shot, const Vector3& point, int reach) const {
        const auto [column, row] = PixelOf(point);
        int white = 0;
        for (int y = row - reach; y <= row + reach; ++y) {
            // Near adds 0 or 1 here; a reach of 12 looks at 25 by 25 pixels, so the count is at
            // most 625.
            for (int x = column - reach; x <= column + reach; ++x) white += Near(shot.GetPixel(x, y), Color::white, 0.05f);
        }
        return white;
    }
};

TEST_F(PointerRender, TheGazeReticleIsADotWhereThePointerMeetsLargerOverTheInterface) {
    TestPointer& gaze = Pointer(Vector3(0.0f));
    const Vector3 open = gaze.reticlePosition();
    const int inTheOpen = WhiteAround(Shot(), open, 12);
    EXPECT_GT(inTheOpen, 4);
    const Vector3 onTheBoard(0.0f, 0.0f, 3.0f);
    gaze.OnPointerHover(onTheBoard);
    const FrameTarget& shot = Shot();
    EXPECT_GT(WhiteAround(shot, onTheBoard, 12), 3 * inTheOpen);
    EXPECT_TRUE(Near(shot.GetPixel(kBigWidth / 2 + 20, kBigHeight / 2), sky)) << "the dot is small";
    EXPECT_EQ(WhiteAround(shot, Vector3(0.5f, -0.5f, 3.0f), 12), 0) << "no beam from the eye";
    gaze.gameObject().SetActive(false);
    EXPECT_EQ(WhiteAround(Shot(), onTheBoard, 12), 0) << "an inactive pointer shows nothing";
}

TEST_F(PointerRender, AControllersLaserRunsFromItToTheReticleBehindNearerSurfaces) {
    TestPointer& laser = Pointer(Vector3(0.3f, -0.4f, 0.3f));
    const Vector3 end(0.0f, 0.2f, 6.0f);
    laser.transform().LookAt(end);
    laser.OnPointerHover(end);
    const FrameTarget& shot = Shot();
    EXPECT_GT(WhiteAround(shot, end, 12), 20) << "the reticle at the end";
    // 30 percent of the way from the controller to the end, about (0.21, -0.22, 2.01), well clear
    // of the reticle.
    const Vector3 along = laser.transform().position() + (end - laser.transform().position()) * 0.3f;
    const auto [column, row] = PixelOf(along);
    const Color beam = shot.GetPixel(column, row);
    EXPECT_GT(beam.r, sky.r + 0.2f) << "the beam shows lighter than the sky";
    EXPECT_TRUE(Near(shot.GetPixel(column + 12, row), sky)) << "and is thin";
    // A wall between the controller and that part of the beam hides it.
    Shape(along + Vector3(0.0f, 0.0f, -0.2f), Mesh::Box(Vector3(0.2f, 0.2f, 0.02f)), Paint(Color::black));
    // The camera and the beam have not moved, so the column and row found before still name the
    // same spot.
    EXPECT_TRUE(Near(Shot().GetPixel(column, row), Color::black));
}

}  // namespace
}  // namespace engine
