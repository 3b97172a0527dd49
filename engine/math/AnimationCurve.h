#pragma once

// A curve of values over time, shaped by keyframes with tangents (value change per unit time).

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Adds each key as AddKey does.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1), flat at both ends; a single key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    // Inserts key in time order and returns its index, or -1 (curve unchanged) when a key with
    // the same time is already there.
    int AddKey(const Keyframe& key);
    // A key with flat tangents.
    int AddKey(float time, float value);

    // Cubic Hermite between the keys around time; the first or last value outside their range;
    // the only value for one key; 0 with no keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
