/*
 * Holds the generator to a fixed sequence for each seed and checks what its draws are turned into:
 * integers, floats and points. The generators here are built from constant seeds, so the
 * statistical checks see the same numbers on each run and do not fail by chance. Changing how many
 * draws a method takes, or in which order, shifts every result that follows from the same
 * generator.
 */
#include "engine/math/RandomGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace engine {
namespace {

// Recorded once; a change here means saved seeds replay differently.
TEST(RandomGenerator, SameSeedGivesThePinnedSequence) {
    const std::pair<uint32_t, std::array<uint32_t, 4>> cases[] = {
        {0u, {2407135599u, 70998536u, 3162094942u, 2962270859u}},
        {12345u, {1165108165u, 1674106077u, 2795167292u, 40330380u}},
    };
    for (const auto& [seed, expected] : cases) {
        RandomGenerator random(seed);
        for (const uint32_t value : expected) {
            EXPECT_EQ(random.NextUInt(), value) << "seed " << seed;
        }
    }
    RandomGenerator random(42);
    // Pins how a draw is mapped to an integer, on top of the raw sequence.
    for (const int value : {48, 78, 79, 61, 41, 18}) {
        EXPECT_EQ(random.Range(0, 100), value);
    }
}

TEST(RandomGenerator, SeedRestartsTheSequence) {
    RandomGenerator random(7);
    const uint32_t first = random.NextUInt();
    random.NextUInt();
    random.Seed(7);
    EXPECT_EQ(random.NextUInt(), first);
    EXPECT_NE(RandomGenerator(8).NextUInt(), first);
}

TEST(RandomGenerator, IntRangeExcludesTheTopAndSpreadsEvenly) {
    RandomGenerator random(3);
    std::array<int, 4> counts{};
    for (int i = 0; i < 40000; ++i) {
        const int value = random.Range(-1, 3);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 3);
        ++counts[value + 1];
    }
    for (const int count : counts) {
        // 40000 draws over the four values -1 to 2 should give about 10000 each.
        EXPECT_NEAR(count, 10000, 500);
    }
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so it must not be computed as
        // one.
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

// The seeds were found by search: their first draw is exactly an end of the range.
TEST(RandomGenerator, FloatRangeReachesBothEnds) {
    EXPECT_EQ(RandomGenerator(9459946u).Value(), 0.0f);
    EXPECT_EQ(RandomGenerator(4076462u).Value(), 1.0f);
    EXPECT_EQ(RandomGenerator(9459946u).Range(2.5f, 7.25f), 2.5f);
    EXPECT_EQ(RandomGenerator(4076462u).Range(2.5f, 7.25f), 7.25f);
    RandomGenerator random(11);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.Range(-3.0f, 4.0f);
        ASSERT_GE(value, -3.0f);
        ASSERT_LE(value, 4.0f);
    }
}

TEST(RandomGenerator, PointsLieInTheirShapesAllAround) {
    RandomGenerator random(5);
    Vector3 insideSum{};
    Vector3 onSum{};
    Vector2 circleSum{};
    const int samples = 2000;
    for (int i = 0; i < samples; ++i) {
        const Vector3 inside = random.InsideUnitSphere();
        const Vector3 on = random.OnUnitSphere();
        const Vector2 circle = random.InsideUnitCircle();
        ASSERT_LE(glm::length(inside), 1.0f);
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(circle), 1.0f);
        insideSum += inside;
        onSum += on;
        circleSum += circle;
    }
    // Points spread evenly to all sides cancel out, so their mean lies near the centre; points
    // kept to one side would pull it away.
    EXPECT_LT(glm::length(insideSum / float(samples)), 0.05f);
    EXPECT_LT(glm::length(onSum / float(samples)), 0.05f);
    EXPECT_LT(glm::length(circleSum / float(samples)), 0.05f);
}

}  // namespace
}  // namespace engine
