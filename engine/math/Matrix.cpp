/*
 * Builds transforms and projections with glm; angles arrive in degrees and become radians only
 * inside Perspective.
 */
#include "engine/math/Matrix.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine::Matrix {

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return glm::scale(glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction) {
    // Cutting to the upper-left 3x3 drops the translation column. Scale stays in, so a unit
    // direction may come back with another length.
    return glm::mat3(m) * direction;
}

Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return glm::orthoLH_NO(left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    return glm::perspectiveLH_NO(fovDegrees * Mathf::Deg2Rad, aspect, zNear, zFar);
}

}  // namespace engine::Matrix
