/*
 * Supplies vector and rotation comparisons that return an AssertionResult, so that a failing
 * EXPECT_TRUE prints the values or the angle.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"

namespace engine::test {

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                     float tolerance = 1e-5f) {
    // Measures the distance between the points, not each component. A NaN makes the comparison
    // false and so counts as a failure.
    if (glm::length(actual - expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation (q and -q are the same), within tolerance degrees.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float toleranceDegrees = 0.01f) {
    // Compares by angle, as comparing components would tell q from -q.
    const float angle = Quat::Angle(actual, expected);
    if (angle <= toleranceDegrees) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace engine::test
