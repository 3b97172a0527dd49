#pragma once

#include "engine/tween/ValueTween.h"

namespace engine {

// Fades the canvas group on its object, or else its graphic.
class TweenAlpha : public ValueTween<float> {
public:
    TweenAlpha() : ValueTween(1.0f) {}
    // Readies the tween from the present alpha to `to` (see UITweener::BeginTo).
    static TweenAlpha* Begin(GameObject& object, float duration, float to);

protected:
    float value() const override;
    void SetValue(const float& value) override;
};

}  // namespace engine
