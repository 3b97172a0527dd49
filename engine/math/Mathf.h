#pragma once

// Scalar maths of the engine. Angles are in degrees unless a name says otherwise.

#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float: "greater than Epsilon" means "not zero", it is no tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// min when value < min, else max when value > max, else value (min wins if min > max).
inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, clamped to [0,1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Steps from current towards target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Equal within a relative tolerance of one part in a million (and a hair above zero).
inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

// t wrapped into [0,length].
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

// Shortest signed difference from current to target, in (-180,180].
inline float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// Interpolates angles the short way round; t is clamped to [0,1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Hermite ease between from and to; t is clamped to [0,1].
inline float SmoothStep(float from, float to, float t) {
    const float s = Clamp01(t);
    const float eased = s * s * (3.0f - 2.0f * s);
    return from + (to - from) * eased;
}

// Nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float Round(float value) {
    if (std::fabs(value - std::trunc(value)) == 0.5f) {
        return 2.0f * std::round(value * 0.5f);
    }
    return std::round(value);
}
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }
inline int RoundToInt(float value) { return static_cast<int>(Round(value)); }
inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

// Smooth 2-D gradient noise in [0,1], the same for the same input on every build. Whole-number
// points read 0.5; the pattern repeats every 256 units.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
