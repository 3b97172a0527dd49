/*
 * Checks curve evaluation against values worked out by hand, and the order in which added keys are
 * stored.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesAtBetweenAndOutsideKeys) {
    // Rises 10 over 2 units of time, so 0.5 gives 2.5.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    // With flat tangents the curve is 3s^2 - 2s^3; at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // h10 * outTangent + h01 * value at s = 0.5: 0.125 * 2 + 0.5 * 1.
    const AnimationCurve tangents{{0, 0, 0, 2}, {1, 1, 0, 0}};
    // Given out of time order on purpose: sorted, the values run 0, 8, 4, and halfway between the
    // last two is 6.
    const AnimationCurve three{{2, 4, 0, 0}, {0, 0, 0, 0}, {1, 8, 0, 0}};
    // Times outside the keys take the nearest end value; a curve without keys and a NaN time give
    // 0.
    const CurveCase cases[] = {
        {"linear start", linear, 0, 0},
        {"linear middle", linear, 0.5f, 2.5f},
        {"linear end", linear, 2, 10},
        {"linear before", linear, -1, 0},
        {"linear after", linear, 3, 10},
        {"ease middle", ease, 0.5f, 0.5f},
        {"ease quarter", ease, 0.25f, 0.15625f},
        {"tangents", tangents, 0.5f, 0.75f},
        {"inner key", three, 1, 8},
        {"after inner key", three, 1.5f, 6},
        {"constant", AnimationCurve::Constant(0, 5, 3), 2, 3},
        {"one key", AnimationCurve{{1, 7, 0, 0}}, -5, 7},
        {"no keys", AnimationCurve{}, 1, 0},
        {"linear of one instant", AnimationCurve::Linear(1, 2, 1, 5), 3, 2},
        {"NaN time", linear, std::nanf(""), 0},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    // AddKey returns the index where the key lands, so the earlier key added next also gets 0.
    EXPECT_EQ(curve.AddKey(2, 1), 0);
    EXPECT_EQ(curve.AddKey(0, 5), 0);
    EXPECT_EQ(curve.AddKey(1, 3), 1);
    // Time 1 is taken: the result is -1 and the stored value stays 3.
    EXPECT_EQ(curve.AddKey(1, 9), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[1].value, 3);
    EXPECT_EQ(curve.keys()[2].time, 2);
}

}  // namespace
}  // namespace engine
