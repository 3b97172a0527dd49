/*
 * Keeps keyframes sorted by time, with no two at the same time, and interpolates between
 * neighbours. Keys enter through AddKey, whose binary search relies on the order it maintains.
 * Evaluate searches with the same comparison to find the pair around a time.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& key, float time) { return key.time < time; }

// Needs to.time later than from.time, or it divides by zero. Tangents are per unit of time, so
// they are scaled by the span. Flat keys (0, 0) and (2, 4) at time 0.5 give s = 0.25 and a value
// of 0.625.
float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value +
           (s3 - 2.0f * s2 + s) * span * from.outTangent + (-2.0f * s3 + 3.0f * s2) * to.value +
           (s3 - s2) * span * to.inTangent;
}

// With equal times v1 is dropped and v0 kept.
AnimationCurve TwoKeys(float t0, float v0, float t1, float v1, float tangent) {
    if (t0 == t1) {
        return AnimationCurve{{t0, v0, 0.0f, 0.0f}};
    }
    return AnimationCurve{{t0, v0, tangent, tangent}, {t1, v1, tangent, tangent}};
}

}  // namespace

// Of keys with the same time the first one listed stays.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // The tangent is the slope: (0, 1) to (2, 5) gives 2.
    return TwoKeys(t0, v0, t1, v1, t0 == t1 ? 0.0f : (v1 - v0) / (t1 - t0));
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return TwoKeys(t0, v0, t1, v1, 0.0f);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return TwoKeys(t0, v, t1, v, 0.0f);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto place = std::lower_bound(m_keys.begin(), m_keys.end(), key.time, EarlierThan);
    if (place != m_keys.end() && place->time == key.time) {
        return -1;
    }
    return static_cast<int>(std::distance(m_keys.begin(), m_keys.insert(place, key)));
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    // Written so that a NaN time reads the first value rather than searching outside the keys.
    if (!(time > m_keys.front().time)) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // The time is strictly between the first and last key here, so next is neither begin nor end
    // and std::prev is valid.
    const auto next = std::lower_bound(m_keys.begin(), m_keys.end(), time, EarlierThan);
    return Hermite(*std::prev(next), *next, time);
}

}  // namespace engine
