#include "engine/math/Vector.h"

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    const float s = Mathf::Clamp01(t);
    return {Mathf::LerpUnclamped(from.r, to.r, s), Mathf::LerpUnclamped(from.g, to.g, s),
            Mathf::LerpUnclamped(from.b, to.b, s), Mathf::LerpUnclamped(from.a, to.a, s)};
}

namespace Vec3 {

// atan2 of the sine and cosine parts stays accurate near 0 and 180 degrees, where acos does not.
float Angle(const Vector3& from, const Vector3& to) {
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrLength = SqrMagnitude(planeNormal);
    if (sqrLength < 1e-12f) {
        return v;
    }
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = SqrMagnitude(v);
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v * (maxLength / std::sqrt(sqrLength));
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

}  // namespace Vec3
}  // namespace engine
