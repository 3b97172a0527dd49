/*
 * Checks that a FrameTarget which postpones its painting gives the same image as one forced to
 * paint after each step. Each parameterised case replays one list of rectangles on two targets
 * with the same starting fill, then compares their whole pixel buffers. A separate test reads
 * single pixels after an opaque quad has covered the target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameTarget.h"
#include "tests/support/TestNames.h"

namespace engine {
namespace {

struct Paint {
    int left, top, right, bottom;
    Color color;
    bool blend;
};

struct PendingCase {
    const char* name;
    std::vector<Paint> paints;
};

class PendingPaint : public ::testing::TestWithParam<PendingCase> {};

// Painting is deferred until a pixel is read: a target read after every step and one read only at
// the end must hold the same image.
TEST_P(PendingPaint, ReadsAsIfEveryRectangleWerePaintedAtOnce) {
    const PendingCase& c = GetParam();
    FrameTarget eager(8, 6);
    FrameTarget deferred(8, 6);
    for (FrameTarget* target : {&eager, &deferred}) target->Fill({0.2f, 0.4f, 0.6f, 1.0f});
    for (const Paint& paint : c.paints) {
        eager.FillRect(paint.left, paint.top, paint.right, paint.bottom, paint.color, paint.blend);
        // The returned colour is unused: the read is what makes this target paint, while deferred
        // keeps its rectangles waiting until the comparison.
        eager.GetPixel(0, 0);
        deferred.FillRect(paint.left, paint.top, paint.right, paint.bottom, paint.color, paint.blend);
    }
    EXPECT_EQ(eager.pixels(), deferred.pixels()) << c.name;
}

std::vector<Paint> ManySmallRects() {
    std::vector<Paint> paints;
    // Positions repeat every 24 steps, so later blends land on earlier ones and their order
    // matters. At i = 7 the span is 7 to 9, one column past the 8-wide target, so clipping is
    // covered too.
    for (int i = 0; i < 70; ++i) paints.push_back({i % 8, i % 6, i % 8 + 2, i % 6 + 1, {0.1f * (i % 10), 0.5f, 0.9f, 0.3f}, true});
    return paints;
}

const Color kHalfRed{1.0f, 0.0f, 0.0f, 0.5f};

INSTANTIATE_TEST_SUITE_P(Cases, PendingPaint,
                         ::testing::Values(PendingCase{"opaque_whole_then_half", {{0, 0, 8, 6, Color::black, true}, {2, 1, 5, 4, kHalfRed, true}}},
                                           PendingCase{"half_whole_twice", {{0, 0, 8, 6, kHalfRed, true}, {0, 0, 8, 6, kHalfRed, true}}},
                                           PendingCase{"replace_part_then_blend_whole", {{1, 1, 3, 3, kHalfRed, false}, {0, 0, 8, 6, kHalfRed, true}}},
                                           PendingCase{"clipped_and_outside", {{-3, -2, 4, 9, kHalfRed, true}, {9, 0, 12, 6, Color::white, false}}},
                                           PendingCase{"clear_changes_nothing", {{0, 0, 8, 6, Color::clear, true}}},
                                           PendingCase{"more_than_kept_pending", ManySmallRects()}),
                         test_support::CaseName());

TEST(FrameTarget, AnOpaqueFullQuadReadsAsItsColour) {
    FrameTarget target(4, 3);
    target.Fill(Color::white);
    target.FillRect(1, 1, 2, 2, kHalfRed, true);
    // With alpha 1 a blend leaves nothing of what lies beneath, so pixel (1, 1) must lose the half
    // red.
    target.FillRect(0, 0, 4, 3, Color::black, true);
    EXPECT_EQ(target.GetPixel(1, 1), Color::black);
    EXPECT_EQ(target.GetPixel(3, 2), Color::black);
}

}  // namespace
}  // namespace engine
