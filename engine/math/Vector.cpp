/*
 * Holds the colour blend and the vector operations too long to be inline. Each is a pure function
 * of its arguments. Inputs without a usable direction take an early return or a substitute axis,
 * which keeps divisions and normalisations away from zero lengths.
 */
#include "engine/math/Vector.h"

#include <cmath>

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
    // Sign gives 1 for zero, so parallel and opposite vectors yield a non-negative angle whatever
    // the axis.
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
    // Comparing squares avoids a root for short vectors; a zero vector also returns here, so the
    // division below never sees zero length.
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v * (maxLength / std::sqrt(sqrLength));
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    const float s = Mathf::Clamp01(t);
    if (s <= 0.0f) return a;
    if (s >= 1.0f) return b;
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, s);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float angle = std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to));
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, s);
    if (angle < 1e-6f) return from * length;
    // Opposite directions have no shortest arc: turn about any axis square to them.
    Vector3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Crossing with right fails when from lies along X, so up takes over once |from.x| reaches
        // 0.9.
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? right : up);
    }
    axis = glm::normalize(axis);
    // side is the unit vector 90 degrees from from, on the way to to. For a = (2,0,0), b =
    // (0,4,0), t = 0.5 the turn is 45 degrees and the length 3, giving about (2.12, 2.12, 0).
    const Vector3 side = glm::cross(axis, from);
    const float turned = angle * s;
    return (from * std::cos(turned) + side * std::sin(turned)) * length;
}

}  // namespace Vec3
}  // namespace engine
