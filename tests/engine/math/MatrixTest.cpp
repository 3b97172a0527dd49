/*
 * Checks the matrix builders by pushing points through them: the combined transform against the
 * same scale, rotation and move done with vectors and a quaternion, and both projections against
 * clip positions worked out beforehand.
 */
#include "engine/math/Matrix.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using test::Near;

TEST(Matrix, TrsScalesThenRotatesThenMoves) {
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quat::Euler(0, 90, 0);
    const Vector3 scale{2, 3, 4};
    const Matrix4x4 m = Matrix::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {-2, 5, 0.5f}};
    for (const Vector3& p : points) {
        EXPECT_TRUE(Near(Matrix::MultiplyPoint(m, p), position + rotation * (scale * p), 1e-4f));
        // A direction takes the scale and the rotation but not the position.
        EXPECT_TRUE(Near(Matrix::MultiplyVector(m, p), rotation * (scale * p), 1e-4f));
    }
}

struct ClipCase {
    Vector3 view;
    Vector3 clip;
};

// View space looks along +Z; near maps to depth -1 and far to +1.
TEST(Matrix, ProjectionsLookAlongForward) {
    const Matrix4x4 perspective = Matrix::Perspective(90, 2, 1, 11);
    // At 90 degrees the half height equals the distance, and the aspect of 2 doubles it sideways,
    // so (2, 1) at the near distance 1 and (-22, -11) at the far distance 11 land on corners.
    const ClipCase perspectiveCases[] = {{{0, 0, 1}, {0, 0, -1}},
                                         {{0, 0, 11}, {0, 0, 1}},
                                         {{2, 1, 1}, {1, 1, -1}},
                                         {{-22, -11, 11}, {-1, -1, 1}}};
    for (const ClipCase& c : perspectiveCases) {
        EXPECT_TRUE(Near(Matrix::MultiplyPoint(perspective, c.view), c.clip, 1e-4f));
    }
    const Matrix4x4 ortho = Matrix::Ortho(-4, 4, -2, 2, 0, 10);
    const ClipCase orthoCases[] = {
        {{4, 2, 0}, {1, 1, -1}}, {{-4, -2, 10}, {-1, -1, 1}}, {{0, 0, 5}, {0, 0, 0}}};
    for (const ClipCase& c : orthoCases) {
        EXPECT_TRUE(Near(Matrix::MultiplyPoint(ortho, c.view), c.clip, 1e-4f));
    }
}

}  // namespace
}  // namespace engine
