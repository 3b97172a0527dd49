/*
 * Funnels every change of value, limits or rounding through Set, which constrains the value,
 * stores it and notifies only on a real change. The limit and rounding setters pass the current
 * value again so that it is fitted to the new rule.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value) {
    m_minValue = value;
    Set(m_value, true);
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    const float span = m_maxValue - m_minValue;
    return span == 0.0f ? 0.0f : (m_value - m_minValue) / span;
}

void Slider::SetNormalizedValue(float value) {
    // With limits 10 and 20, 0.25 gives 12.5 before any rounding.
    SetValue(m_minValue + std::clamp(value, 0.0f, 1.0f) * (m_maxValue - m_minValue));
}

void Slider::Set(float value, bool notify) {
    // A NaN would pass through the clamp and compare unequal to everything, so it is dropped here.
    if (!std::isfinite(value)) return;
    // The limits may be in either order, while std::clamp needs low <= high.
    const float low = std::min(m_minValue, m_maxValue);
    const float high = std::max(m_minValue, m_maxValue);
    float clamped = std::clamp(value, low, high);
    if (m_wholeNumbers) clamped = std::round(clamped);
    if (clamped == m_value) return;
    // Stored before the listeners run, so one that reads value() sees the new value.
    m_value = clamped;
    if (notify) onValueChanged.Invoke(m_value);
}

}  // namespace engine
