#pragma once

// Vectors and colours of the engine. The frame is Y up, Z forward, X right; angles at this API
// are in degrees. The vector types are glm's, so arithmetic, component access (.x .y .z) and
// `quaternion * vector` come from glm. Default-constructed vectors are zero.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

// An RGBA colour with linear components, normally in [0,1].
struct Color {
    float r{}, g{}, b{}, a{};

    constexpr Color() = default;
    // Spelled out (not left to aggregate initialisation) so that Color(r, g, b, a) compiles on every
    // compiler we build with.
    constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    static const Color white, black, clear, red, green, blue, yellow, gray;

    // Interpolates each component; t is clamped to [0,1].
    static Color Lerp(const Color& from, const Color& to, float t);

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};

namespace detail {

template <typename V>
V MoveTowards(const V& current, const V& target, float maxDelta) {
    const V toTarget = target - current;
    const float distance = glm::length(toTarget);
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget / distance * maxDelta;
}

}  // namespace detail

namespace Vec3 {

inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};

inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(b - a); }
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

// Unit vector along v; a vector too short to have a direction gives zero.
inline Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : zero;
}

inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Steps from current towards target by at most maxDelta, never past it.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    return detail::MoveTowards(current, target, maxDelta);
}

// Unsigned angle in degrees, in [0,180]; 0 when either vector is zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees, in [-180,180], negative when the turn is clockwise seen along axis.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// v without its component along planeNormal (which need not be unit length).
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// v shortened to maxLength when longer; direction kept.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// direction mirrored off the plane with the given unit normal.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
// Spherical interpolation of two positions seen from the origin, t clamped to 0..1: the
// direction turns along the shortest arc and the length changes linearly. A zero vector at
// either end has no direction, so that case interpolates linearly.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

}  // namespace Vec3

namespace Vec2 {

inline constexpr Vector2 zero{0.0f, 0.0f};
inline constexpr Vector2 one{1.0f, 1.0f};

inline float Distance(const Vector2& a, const Vector2& b) { return glm::length(b - a); }
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
inline Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    return detail::MoveTowards(current, target, maxDelta);
}

}  // namespace Vec2

}  // namespace engine
