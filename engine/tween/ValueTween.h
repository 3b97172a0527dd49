#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/UITweener.h"

namespace engine {

namespace detail {
template <class Value>
Value TweenMix(const Value& from, const Value& to, float factor) {
    return from + (to - from) * factor;
}
// Unclamped, so a curve that overshoots carries the colour along, as it does a position.
inline Color TweenMix(const Color& from, const Color& to, float factor) {
    return Color{TweenMix(from.r, to.r, factor), TweenMix(from.g, to.g, factor), TweenMix(from.b, to.b, factor),
                 TweenMix(from.a, to.a, factor)};
}
}  // namespace detail

// A tween between two values of one property of its object: each sample writes `from` blended
// toward `to` by the shaped factor.
template <class Value>
class ValueTween : public UITweener {
public:
    Value from;
    Value to;

protected:
    explicit ValueTween(const Value& rest) : from(rest), to(rest) {}

    void OnUpdate(float factor, bool /*isFinished*/) override { SetValue(detail::TweenMix(from, to, factor)); }
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // The property as it is now, and its new value.
    virtual Value value() const = 0;
    virtual void SetValue(const Value& value) = 0;
};

}  // namespace engine
