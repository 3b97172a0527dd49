/*
 * Checks the numbers a RectTransform derives: its rectangle from anchors, pivot and size, its
 * local position from the anchored one, and its world corners from scale and pose. The tests set
 * properties and read the results directly, without stepping the world. Parents keep their default
 * pivot, so their rectangle is centred on their origin.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Pass the computed value first, since only that one is printed. A failure is reported at this
// line, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b) { EXPECT_LT(glm::distance(a, b), 1e-4f) << a.x << "," << a.y << "," << a.z; }

TEST(Layout, RectFollowsAnchorsPivotAndSize) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Rect expected;
    };
    // The parent is 200 x 100.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {-20, -10, 40, 20}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {0, 0, 40, 20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50, 200, 100}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {-90, -45, 180, 90}},
        {{0, 0}, {0.5f, 1}, {1, 0}, {0, 0}, {-100, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        World world;
        auto* parent = GameObject::Create("parent")->AddComponent<RectTransform>();
        parent->SetSizeDelta({200, 100});
        auto* child = GameObject::Create("child", &parent->transform())->AddComponent<RectTransform>();
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        // The size is the anchor span times the parent's size plus sizeDelta, and the corner is
        // minus pivot times size. Fourth row: 200 - 20 by 100 - 10 gives 180 x 90, with its corner
        // at (-90, -45).
        const Rect r = child->rect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST(Layout, AnchoredPositionIsMeasuredFromTheAnchor) {
    World world;
    auto* parent = GameObject::Create("parent")->AddComponent<RectTransform>();
    parent->SetSizeDelta({200, 100});
    auto* child = GameObject::Create("child", &parent->transform())->AddComponent<RectTransform>();
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetAnchoredPosition({-10, -5});
    // The anchor is the parent's upper right corner, (100, 50) from its centre; adding (-10, -5)
    // gives (90, 45).
    ExpectNear(child->transform().localPosition(), Vector3(90, 45, 0));
    child->transform().SetLocalPosition(Vector3(100, 50, 2));  // moved by a tween
    EXPECT_EQ(child->anchoredPosition(), Vector2(0, 0));
    child->SetPivot({0, 0});  // keeps the anchored position
    EXPECT_EQ(child->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(child->transform().localPosition().z, 2.0f);
}

TEST(Layout, WorldCornersTakeTheTransformsScaleAndPose) {
    World world;
    auto* rect = GameObject::Create("panel")->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 100});
    rect->transform().SetPosition(Vector3(0, 1, 5));
    rect->transform().SetLocalScale(Vector3(0.01f));
    // At scale 0.01 the panel measures 2 x 1 around (0, 1, 5). Corners run from bottom left
    // through top left and top right to bottom right.
    const auto corners = rect->GetWorldCorners();
    ExpectNear(corners[0], Vector3(-1, 0.5f, 5));
    ExpectNear(corners[1], Vector3(-1, 1.5f, 5));
    ExpectNear(corners[2], Vector3(1, 1.5f, 5));
    ExpectNear(corners[3], Vector3(1, 0.5f, 5));
}

}  // namespace
}  // namespace engine
