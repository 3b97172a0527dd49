/*
 * Draws canvases offscreen and compares single pixels with the colours that images, sprites,
 * canvas groups and text should give. SetUp places one world-space canvas before the fixture's
 * camera, Element hangs graphics on it, and PixelOf turns canvas points into image pixels for
 * Drawn or BrightPixels. Both of these step the world by a frame before they read the screen, so a
 * change to a component shows in the next call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/opengl/OffscreenFixture.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

using test::Near;

// A world-space canvas 2 m in front of the camera, 100 canvas units to the metre.
class CanvasRender : public test::OffscreenFixture {
protected:
    // The base class has to go first: it sets the renderer and makes the camera that PixelOf
    // projects through.
    void SetUp() override {
        OffscreenFixture::SetUp();
        GameObject* root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        root->transform().SetPosition(Vector3(0.0f, 0.0f, 2.0f));
        // At a scale of 0.01 the 200 unit canvas measures 2 m, with its middle on the camera's
        // axis.
        root->transform().SetLocalScale(Vector3(0.01f));
        canvas->rectTransform().SetSizeDelta(Vector2(200.0f));
    }

    template <class G>
    G& Element(const char* name, Vector2 size, const Color& color, Transform* parent = nullptr) {
        // Without a parent the element goes directly under the canvas.
        GameObject* object = GameObject::Create(name, parent ? parent : &canvas->transform());
        auto* graphic = object->AddComponent<G>();
        graphic->rectTransform().SetSizeDelta(size);
        graphic->SetColor(color);
        return *graphic;
    }

    // The image row and column where a point of the canvas's plane shows.
    std::pair<int, int> PixelOf(Vector2 canvasPoint) const {
        // The canvas point goes to world space, then to the screen. Screen y counts up from the
        // bottom and image rows down from the top, hence the flip: screen y 24 of 48 is row 48 - 1
        // - 24 = 23.
        const Vector3 at = camera->WorldToScreenPoint(canvas->transform().TransformPoint(Vector3(canvasPoint, 0.0f)));
        return {static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y)};
    }

    // Pixels brighter than half in every channel inside the canvas rectangle from `low` to `high`.
    int BrightPixels(Vector2 low, Vector2 high) {
        world.Step(kFrame);
        const FrameTarget& shot = world.GetSystem<RenderSystem>().ReadScreen();
        // `low` has the smaller canvas y and so the larger row number; the loops below run from
        // `top` down to `bottom`, both included.
        const auto [left, bottom] = PixelOf(low);
        const auto [right, top] = PixelOf(high);
        int bright = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const Color c = shot.GetPixel(x, y);
                // The smallest channel decides, so white counts while a pure green or red does
                // not.
                bright += std::min({c.r, c.g, c.b}) > 0.5f;
            }
        }
        return bright;
    }

    Canvas* canvas = nullptr;
};

TEST_F(CanvasRender, ImagesShowInTheirColourAndFadeWithTheirCanvasGroups) {
    Image& panel = Element<Image>("Panel", Vector2(100.0f), Color::green);
    const auto [x, y] = PixelOf(Vector2(0.0f));
    EXPECT_TRUE(Near(Drawn(x, y), Color::green));
    // The panel reaches 50 units from the centre, so x = 80 is beside it but still on the canvas.
    const auto [outsideX, outsideY] = PixelOf(Vector2(80.0f, 0.0f));
    EXPECT_TRUE(Near(Drawn(outsideX, outsideY), sky)) << "only the image's rectangle is drawn";
    canvas->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_TRUE(Near(Drawn(x, y), Color::Lerp(sky, Color::green, 0.5f), 0.02f));
    // The panel's own group at 0 inside the canvas's group at 0.5 gives 0, so the sky shows
    // through.
    panel.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(Near(Drawn(x, y), sky)) << "nested groups multiply";
}

TEST_F(CanvasRender, ImagesFillFromTheLeftByTheirFillAmount) {
    Image& bar = Element<Image>("Bar", Vector2(160.0f, 40.0f), Color::red);
    // The bar runs from -80 to 80, so a quarter of its 160 units ends at x = -40: -60 is filled,
    // 20 is empty.
    bar.SetFillAmount(0.25f);
    const auto [filledX, filledY] = PixelOf(Vector2(-60.0f, 0.0f));
    const auto [emptyX, emptyY] = PixelOf(Vector2(20.0f, 0.0f));
    EXPECT_TRUE(Near(Drawn(filledX, filledY), Color::red));
    EXPECT_TRUE(Near(Drawn(emptyX, emptyY), sky));
}

TEST_F(CanvasRender, ASpritesPictureShowsUprightTintedAndCutByTheFill) {
    // Red over blue, the red's right half green; rows from the top.
    Sprites::Register("TestPicture", [] {
        auto picture = std::make_shared<Texture2D>(4, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, y >= 4 ? Color::blue : x < 2 ? Color::red : Color::green);
        }
        return picture;
    });
    Image& picture = Element<Image>("Picture", Vector2(120.0f), Color::white);
    picture.SetSprite("TestPicture");
    // The picture covers -60 to 60. x = -20 is a third of the way across, in the red columns, and
    // x = 40 is five sixths across, in the green ones; y = 40 falls in the upper half and y = -40
    // in the blue lower half.
    const auto [leftX, topY] = PixelOf(Vector2(-20.0f, 40.0f));
    const auto [rightX, bottomY] = PixelOf(Vector2(40.0f, -40.0f));
    EXPECT_TRUE(Near(Drawn(leftX, topY), Color::red));
    EXPECT_TRUE(Near(Drawn(rightX, topY), Color::green));
    EXPECT_TRUE(Near(Drawn(rightX, bottomY), Color::blue));
    // The element's colour multiplies the picture's: red times a half is (0.5, 0, 0).
    picture.SetColor(Color::gray);
    EXPECT_TRUE(Near(Drawn(leftX, topY), Color(0.5f, 0.0f, 0.0f, 1.0f)));
    // 0.4 of 120 units is 48, so the cut is at x = -12. Were the picture squeezed into that width,
    // x = -20 would be at 40 / 48 of it and show green instead of red.
    picture.SetFillAmount(0.4f);
    EXPECT_TRUE(Near(Drawn(leftX, topY), Color(0.5f, 0.0f, 0.0f, 1.0f))) << "the fill cuts the picture, not squeezes it";
    EXPECT_TRUE(Near(Drawn(rightX, topY), sky));
}

TEST_F(CanvasRender, ASpriteWithoutAPictureIsReportedOnceAndShowsAsItsColour) {
    // The capture must exist before the first SetSprite, so that no warning is missed whether it
    // comes on setting or on drawing.
    test::LogCapture log;
    Image& missing = Element<Image>("Missing", Vector2(100.0f), Color::green);
    missing.SetSprite("TestNoSuchPicture");
    Element<Image>("AlsoMissing", Vector2(20.0f), Color::green).SetSprite("TestNoSuchPicture");
    // Inside the large image, which reaches 50 units out, but clear of the small one, which
    // reaches 10.
    const auto [x, y] = PixelOf(Vector2(30.0f, 30.0f));
    EXPECT_TRUE(Near(Drawn(x, y), Color::green));
    // The second call draws another frame; a warning repeated for each frame or each image would
    // raise the count above one.
    EXPECT_TRUE(Near(Drawn(x, y), Color::green));
    const auto warnings = std::count_if(log.messages().begin(), log.messages().end(), [](const LogMessage& message) {
        return message.type == LogType::Warning && message.text.find("TestNoSuchPicture") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(CanvasRender, TextIsDrawnInsideItsRectangleOnly) {
    Image& backdrop = Element<Image>("Backdrop", Vector2(200.0f), Color::black);
    // As a child of the backdrop, the label is drawn over its black.
    Text& label = Element<Text>("Label", Vector2(160.0f, 60.0f), Color::white, &backdrop.transform());
    label.SetText("SCORE 120");
    label.SetFontSize(28);
    EXPECT_GT(BrightPixels(Vector2(-80.0f, -30.0f), Vector2(80.0f, 30.0f)), 20) << "the letters show";
    // The label ends at y = -30, so this strip starts 10 units below it and shows only backdrop.
    EXPECT_EQ(BrightPixels(Vector2(-95.0f, -95.0f), Vector2(95.0f, -40.0f)), 0) << "nothing below the label";
    label.SetText("");
    EXPECT_EQ(BrightPixels(Vector2(-80.0f, -30.0f), Vector2(80.0f, 30.0f)), 0);
}

TEST_F(CanvasRender, WorldCanvasesHideBehindNearerSurfacesAndOverlaysCoverAll) {
    Element<Image>("Panel", Vector2(100.0f), Color::green);
    // The wall at z = 1 is between the camera and the canvas at z = 2; moved to z = 3 it is
    // behind.
    GameObject& wall = Shape(Vector3(0.0f, 0.0f, 1.0f), Mesh::Box(Vector3(0.3f, 0.3f, 0.05f)), Paint(Color::red));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::red));
    wall.transform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::green));
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    // As an overlay the canvas is measured in pixels around the screen's centre, so the position
    // and the scale of 0.01 from SetUp are undone.
    canvas->transform().SetPosition(Vector3(0.0f));
    canvas->transform().SetLocalScale(Vector3(1.0f));
    // 16 pixels wide around (-24, 16), the image covers x from -32 to -16 and y from 8 to 24: the
    // top left 16 x 16 pixels of the 64 x 48 screen, with pixel (4, 4) among them.
    Element<Image>("Corner", Vector2(16.0f), Color::blue).rectTransform().SetAnchoredPosition(Vector2(-24.0f, 16.0f));
    EXPECT_TRUE(Near(Drawn(kWidth / 2, kHeight / 2), Color::green)) << "overlays cover the scene";
    EXPECT_TRUE(Near(Drawn(4, 4), Color::blue)) << "in screen pixels around the centre";
}

}  // namespace
}  // namespace engine
