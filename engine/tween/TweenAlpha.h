#pragma once

#include "engine/tween/UITweener.h"

namespace engine {

// Fades the canvas group on its object, or else its graphic.
class TweenAlpha : public UITweener {
public:
    // Readies the tween from the present value to `to` over `duration`; with a duration of 0 or
    // less it lands on `to` at once and is disabled.
    static TweenAlpha* Begin(GameObject& object, float duration, float to);

    float from = 1.0f;
    float to = 1.0f;

protected:
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

private:
    float value() const;
    void SetValue(float value);
};

}  // namespace engine
