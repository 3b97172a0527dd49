#pragma once

// 4x4 transforms on glm (column vectors: `matrix * Vector4(point, 1)`). View space is the
// camera's own frame (X right, Y up, Z forward), so the projections look along +Z and map depth
// from near to far onto [-1,1] in clip space.

#include <glm/mat4x4.hpp>

#include "engine/math/Vector.h"

namespace engine {

using Matrix4x4 = glm::mat4;

namespace Matrix {

// Scales, then rotates, then moves: the local-to-parent transform of an object.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// Transforms a point, dividing by w (so projections work too). Inline: every world position
// read goes through it.
inline Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    const Vector4 p = m * Vector4(point, 1.0f);
    // A transform's matrix leaves w at exactly 1, by which a division changes no bit.
    return p.w == 1.0f ? Vector3(p) : Vector3(p) / p.w;
}
// Transforms a direction: rotation and scale only, no translation.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction);

Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
// fovDegrees is the vertical field of view; aspect is width / height.
Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

}  // namespace Matrix
}  // namespace engine
