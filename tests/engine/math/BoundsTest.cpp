/*
 * Checks boxes held as a centre and half sizes: building them from corners or full size, testing
 * points and other boxes against them, and growing them.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using test::Near;

TEST(Bounds, CornersAndSizeFollowFromCentreAndExtents) {
    // The centre is the midpoint, (-1 + 3) / 2 = 1 on x, and the extents are half the size, 4 / 2
    // = 2.
    const Bounds box = Bounds::FromMinMax({-1, 0, 2}, {3, 4, 4});
    EXPECT_TRUE(Near(box.center, {1, 2, 3}));
    EXPECT_TRUE(Near(box.extents, {2, 2, 1}));
    EXPECT_TRUE(Near(box.size(), {4, 4, 2}));
    EXPECT_TRUE(Near(Bounds::FromCenterSize({1, 2, 3}, {4, 4, 2}).min(), {-1, 0, 2}));
}

TEST(Bounds, ContainsAndIntersectsCountTheEdges) {
    const Bounds box{{0, 0, 0}, {1, 1, 1}};
    const std::pair<Vector3, bool> points[] = {{{0, 0, 0}, true},
                                               {{1, 1, 1}, true},
                                               {{-1, 0.5f, 0}, true},
                                               {{1.01f, 0, 0}, false},
                                               {{0, 0, -2}, false}};
    for (const auto& [point, inside] : points) {
        EXPECT_EQ(box.Contains(point), inside) << point.x << ", " << point.y << ", " << point.z;
    }
    // Boxes meet when, on all three axes, the centres are no further apart than the summed
    // extents. The last one overlaps on x and y but is 3 away on z, where the extents reach 2.
    const std::pair<Bounds, bool> others[] = {
        {{{2, 0, 0}, {1, 1, 1}}, true},  // touching faces
        {{{2.5f, 0, 0}, {1, 1, 1}}, false},
        {{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, true},  // inside
        {{{1.5f, 1.5f, 3}, {1, 1, 1}}, false},    // apart on one axis only
    };
    // Asked both ways round, since the answer must not depend on which box is asked.
    for (const auto& [other, hit] : others) {
        EXPECT_EQ(box.Intersects(other), hit);
        EXPECT_EQ(other.Intersects(box), hit);
    }
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    Bounds box{{0, 0, 0}, {1, 1, 1}};
    box.Encapsulate(Vector3{3, 0, 0});
    EXPECT_TRUE(Near(box.min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(box.max(), {3, 1, 1}));
    // A point already inside leaves the box as it was.
    box.Encapsulate(Vector3{0, 0, 0});
    EXPECT_TRUE(Near(box.max(), {3, 1, 1}));
    // This box spans -6 to -4 on y, so the minimum drops to -6 while the maximum stays at 1.
    box.Encapsulate(Bounds{{0, -5, 0}, {0.5f, 1, 0.5f}});
    EXPECT_TRUE(Near(box.min(), {-1, -6, -1}));
    EXPECT_TRUE(Near(box.max(), {3, 1, 1}));
}

}  // namespace
}  // namespace engine
