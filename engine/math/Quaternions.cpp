#include "engine/math/Quaternions.h"

namespace engine::Quat {
namespace {

// Below this |cos x| the x axis is treated as vertical and z folded into y.
constexpr double kGimbalCosine = 1e-6;

float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * 180.0 / 3.14159265358979323846, 360.0);
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    const float wrapped = static_cast<float>(degrees);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A unit vector at right angles to direction, as near to hint as possible; zero if hint is
// parallel to direction.
Vector3 PerpendicularTowards(const Vector3& direction, const Vector3& hint) {
    return Vec3::Normalized(hint - direction * glm::dot(hint, direction));
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Reads the rotation matrix R = Ry * Rx * Rz in double precision: its row 1 is
// (cos x sin z, cos x cos z, -sin x) and its column 2 is (sin y cos x, -sin x, cos y cos x).
Vector3 EulerAngles(const Quaternion& q) {
    const glm::dquat d = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    const double r00 = 1.0 - 2.0 * (d.y * d.y + d.z * d.z);
    const double r02 = 2.0 * (d.x * d.z + d.w * d.y);
    const double r10 = 2.0 * (d.x * d.y + d.w * d.z);
    const double r11 = 1.0 - 2.0 * (d.x * d.x + d.z * d.z);
    const double r12 = 2.0 * (d.y * d.z - d.w * d.x);
    const double r20 = 2.0 * (d.x * d.z - d.w * d.y);
    const double r22 = 1.0 - 2.0 * (d.x * d.x + d.y * d.y);
    const double cosX = std::hypot(r10, r11);
    const double x = std::atan2(-r12, cosX);
    if (cosX < kGimbalCosine) {
        return {WrapDegrees(x), WrapDegrees(std::atan2(-r20, r00)), 0.0f};
    }
    return {WrapDegrees(x), WrapDegrees(std::atan2(r02, r22)), WrapDegrees(std::atan2(r10, r11))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Vec3::Normalized(axis);
    if (unit == Vec3::zero) {
        return Identity;
    }
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vec3::Normalized(forward);
    if (f == Vec3::zero) {
        return Identity;
    }
    const Vector3 right = Vec3::Normalized(glm::cross(up, f));
    if (right == Vec3::zero) {
        return FromToRotation(Vec3::forward, f);
    }
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vec3::Normalized(from);
    const Vector3 b = Vec3::Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) {
        return Identity;
    }
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        Vector3 axis = PerpendicularTowards(a, Vec3::up);
        if (axis == Vec3::zero) {
            axis = PerpendicularTowards(a, Vec3::right);
        }
        return Quaternion(0.0f, axis);
    }
    return glm::normalize(Quaternion(1.0f + cosine, glm::cross(a, b)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const float s = Mathf::Clamp01(t);
    const Quaternion nearB = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - s) + nearB * s);
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) { return Lerp(a, b, t); }

// Half the angle is atan2(|v|, |w|) of a^-1 * b, which holds for any length of a and b and stays
// accurate for small angles.
float Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion delta = glm::conjugate(a) * b;
    const float halfAngle =
        std::atan2(glm::length(Vector3(delta.x, delta.y, delta.z)), std::fabs(delta.w));
    return 2.0f * halfAngle * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace engine::Quat
