/*
 * Moves a tween's factor by elapsed clock time and hands the curve's result to OnUpdate. Update
 * measures the time since it last ran, Advance turns that into a step of the factor, and Wrap or a
 * clamp brings it back into 0..1. While m_started is false the next Update fixes a new start time,
 * delay included.
 */
#include "engine/tween/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

float UITweener::Now() const { return ignoreTimeScale ? Time::unscaledTime() : Time::time(); }

void UITweener::Ready(float seconds) {
    duration = seconds;
    delay = 0.0f;
    curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    style = Style::Once;
    onFinished.RemoveAllListeners();
    m_started = false;
    m_factor = 0.0f;
    m_direction = 1.0f;
    SetEnabled(true);
}

// Time spent disabled does not count.
void UITweener::OnEnable() {
    if (m_started) m_lastTime = Now();
}

void UITweener::Finish() {
    Sample(1.0f, true);
    SetEnabled(false);
}

void UITweener::Update() {
    const double now = Now();
    if (!m_started) {
        m_started = true;
        m_startTime = now + std::max(delay, 0.0f);
        m_lastTime = now;
        if (delay < 0.0f) Advance(-delay);
    }
    // Counts only time after the delay: start 2.0, last update 1.9 and now 2.1 advance by 0.1.
    const double from = std::max(m_lastTime, m_startTime);
    m_lastTime = now;
    if (now < m_startTime) return;
    Advance(static_cast<float>(now - from));
}

void UITweener::Advance(float seconds) {
    m_factor += duration > 0.0f ? m_direction * seconds / duration : m_direction;
    if (style != Style::Once) {
        Wrap();
        Sample(m_factor, false);
        return;
    }
    // Landing exactly on an end does not finish yet; a later step past it does.
    if (duration > 0.0f && m_factor >= 0.0f && m_factor <= 1.0f) {
        Sample(m_factor, false);
        return;
    }
    m_factor = std::clamp(m_factor, 0.0f, 1.0f);
    Sample(m_factor, true);
    // Disabled before the listeners run, so one that plays the tween again leaves it enabled.
    SetEnabled(false);
    onFinished.Invoke();
}

void UITweener::Wrap() {
    if (m_factor >= 0.0f && m_factor <= 1.0f) return;
    const float passes = std::floor(m_factor);
    const float within = m_factor - passes;
    if (style == Style::Loop) {
        m_factor = within;
        return;
    }
    // Each whole pass beyond an end runs the other way.
    const bool odd = std::fmod(std::abs(passes), 2.0f) == 1.0f;
    // Forward to 1.25: one pass, 0.25 within, so 0.75 in reverse. At 2.25 the passes are even:
    // 0.25, still forward.
    m_factor = odd ? 1.0f - within : within;
    if (odd) m_direction = -m_direction;
}

void UITweener::Sample(float factor, bool isFinished) {
    const float clamped = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(curve.length() > 0 ? curve.Evaluate(clamped) : clamped, isFinished);
}

void UITweener::ResetToBeginning() {
    m_started = false;
    m_factor = m_direction < 0.0f ? 1.0f : 0.0f;
    Sample(m_factor, false);
}

void UITweener::Play(bool forward) {
    m_direction = forward ? 1.0f : -1.0f;
    SetEnabled(true);
    Update();
}

void UITweener::Reset() {
    if (m_started) return;
    SetStartToCurrentValue();
    SetEndToCurrentValue();
}

}  // namespace engine
