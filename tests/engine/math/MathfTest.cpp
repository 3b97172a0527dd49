/*
 * Checks the scalar helpers, rounding, approximate equality and Perlin noise of Mathf. Simple
 * functions go through a table of named cases; noise is sampled over a grid for its range and
 * smoothness and then compared with fixed values.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace engine {
namespace {

// The call is wrapped in a function so that it runs in the loop, next to the name printed if it
// fails.
struct ScalarCase {
    const char* name;
    std::function<float()> compute;
    float expected;
};

TEST(Mathf, ScalarFunctions) {
    // Some results are less obvious. Repeat brings -1 into the range from 0 to 3 as 2. PingPong
    // turns back at its length, so 3 with length 2 gives 4 - 3 = 1. DeltaAngle drops whole turns:
    // 725 - 720 = 5. LerpAngle adds half of the 20 degree difference to 350 and leaves the result
    // at 360, not wrapped to 0.
    const ScalarCase cases[] = {
        {"Clamp below", [] { return Mathf::Clamp(-2.0f, 0.0f, 1.0f); }, 0.0f},
        {"Clamp above", [] { return Mathf::Clamp(7.0f, 0.0f, 5.0f); }, 5.0f},
        {"Lerp clamps", [] { return Mathf::Lerp(2.0f, 4.0f, 1.5f); }, 4.0f},
        {"LerpUnclamped", [] { return Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f); }, 5.0f},
        {"InverseLerp", [] { return Mathf::InverseLerp(10.0f, 20.0f, 12.5f); }, 0.25f},
        {"InverseLerp equal ends", [] { return Mathf::InverseLerp(3.0f, 3.0f, 3.0f); }, 0.0f},
        {"Sign zero", [] { return Mathf::Sign(0.0f); }, 1.0f},
        {"Sign negative", [] { return Mathf::Sign(-0.1f); }, -1.0f},
        {"Repeat", [] { return Mathf::Repeat(7.5f, 3.0f); }, 1.5f},
        {"Repeat negative", [] { return Mathf::Repeat(-1.0f, 3.0f); }, 2.0f},
        {"PingPong rising", [] { return Mathf::PingPong(1.5f, 2.0f); }, 1.5f},
        {"PingPong falling", [] { return Mathf::PingPong(3.0f, 2.0f); }, 1.0f},
        {"DeltaAngle across zero", [] { return Mathf::DeltaAngle(350.0f, 10.0f); }, 20.0f},
        {"DeltaAngle backwards", [] { return Mathf::DeltaAngle(10.0f, 350.0f); }, -20.0f},
        {"DeltaAngle many turns", [] { return Mathf::DeltaAngle(0.0f, 725.0f); }, 5.0f},
        {"LerpAngle short way", [] { return Mathf::LerpAngle(350.0f, 10.0f, 0.5f); }, 360.0f},
        {"SmoothStep middle", [] { return Mathf::SmoothStep(0.0f, 10.0f, 0.5f); }, 5.0f},
        {"SmoothStep eased", [] { return Mathf::SmoothStep(0.0f, 1.0f, 0.25f); }, 0.15625f},
        {"SmoothStep clamps", [] { return Mathf::SmoothStep(2.0f, 4.0f, 3.0f); }, 4.0f},
        {"MoveTowards short step", [] { return Mathf::MoveTowards(0.0f, 10.0f, 3.0f); }, 3.0f},
        {"MoveTowards down", [] { return Mathf::MoveTowards(5.0f, -5.0f, 2.0f); }, 3.0f},
        {"MoveTowards no overshoot", [] { return Mathf::MoveTowards(9.0f, 10.0f, 3.0f); }, 10.0f},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_NEAR(c.compute(), c.expected, 1e-5f) << c.name;
    }
}

TEST(Mathf, RoundingToWholeNumbersSendsHalvesToEven) {
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2; rounding halves up would give
    // 3 for the latter.
    const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                                           {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2},
                                           {2.6f, 3},  {-2.6f, -3}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
        EXPECT_EQ(Mathf::Round(value), static_cast<float>(expected)) << value;
    }
    // Floor and ceiling go by order, not by size: -2 is below -1.5, and -1 above it.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

TEST(Mathf, ApproximatelyToleratesRoundingOnly) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: half a unit passes at a million, while near zero a
    // millionth is already a difference.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndFixed) {
    // Both start at the opposite end of the range, so that the first sample replaces them.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The uneven steps put samples at many different places between whole numbers, on both
            // sides of zero.
            const float x = -50.0f + i * 0.37f;
            const float y = -20.0f + j * 0.29f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // A move of 0.001 may change the noise by at most 0.01, which would catch a jump at a
            // cell border.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f)
                << "not smooth at " << x << ", " << y;
            low = std::min(low, n);
            high = std::max(high, n);
        }
    }
    // Staying within bounds is not enough: a constant 0.5 would pass the checks above, so the
    // samples must also spread.
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
    for (const float lattice : {0.0f, 1.0f, -3.0f, 255.0f, 1000.0f}) {
        // Gradient noise vanishes where both coordinates are whole, which is 0.5 once moved into
        // the range from 0 to 1.
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(lattice, 7.0f), 0.5f);
    }
    // Pinned so that terrain and effects built on noise look the same on every build.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(0.3f, 0.7f), 0.404242963f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(12.25f, -4.5f), 0.407348633f);
    // Near 100000 floats are 1/128 apart, so the added 0.25 is still held exactly.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(1e5f + 0.25f, 0.5f), 0.818969727f);
}

}  // namespace
}  // namespace engine
