#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Base of the tweens: moves a factor from 0 to 1 (forward) or 1 to 0 (reverse) over `duration`
// seconds after `delay`, shapes it with `curve`, and hands the result to OnUpdate. It plays
// while the component is enabled; a tween that has not started yet starts at its first frame
// enabled, waits out its delay, then moves. A negative delay starts it that many seconds into
// its run. Once plays one pass, then samples as finished, disables itself and calls onFinished;
// Loop starts over; PingPong turns back at each end. Game time unless ignoreTimeScale (the
// default), which counts unscaled time and so runs while the game is frozen.
class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    void OnEnable() override;
    void Update() override;

    // Samples the factor (clamped to 0..1, then through the curve) now.
    void Sample(float factor, bool isFinished);
    // Back to the start of the current direction, sampled there; the delay applies again.
    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Before the tween has started, takes the present value as both its start and its end.
    void Reset();

    float tweenFactor() const { return m_factor; }
    bool isPlayingForward() const { return m_direction > 0.0f; }

    // Gets or adds the tween T on the object and readies it to play once over `duration`: linear
    // curve, no delay, forward from 0, finished listeners cleared, enabled.
    template <class T>
    static T* Begin(GameObject& object, float duration) {
        T* tween = object.GetComponent<T>();
        if (!tween) tween = object.AddComponent<T>();
        tween->Ready(duration);
        return tween;
    }

    float duration = 1.0f;
    float delay = 0.0f;
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Style style = Style::Once;
    bool ignoreTimeScale = true;
    UIEvent<> onFinished;

protected:
    // The tweens' own starters: Begin, from the present value to `to`; a duration of 0 or less
    // lands on `to` at once and disables the tween.
    template <class T, class Value>
    static T* BeginTo(GameObject& object, float duration, const Value& to) {
        T* tween = Begin<T>(object, duration);
        UITweener& base = *tween;
        base.SetStartToCurrentValue();
        tween->to = to;
        if (duration <= 0.0f) base.Finish();
        return tween;
    }

    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

private:
    void Ready(float seconds);
    void Finish();
    void Advance(float seconds);
    void Wrap();
    float Now() const;

    bool m_started = false;
    double m_startTime = 0.0;
    double m_lastTime = 0.0;
    float m_factor = 0.0f;
    float m_direction = 1.0f;
};

}  // namespace engine
