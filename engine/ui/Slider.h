#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between a minimum and a maximum, whole numbers when asked. Every change of the value,
// including one forced by a new limit, calls the change listeners with the new value, except
// through SetValueWithoutNotify.
class Slider final : public Selectable {
public:
    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float value() const { return m_value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum; 0 when they are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    UIEvent<float> onValueChanged;

private:
    void Set(float value, bool notify);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
};

}  // namespace engine
