#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/UITweener.h"

namespace engine {

// Colours the graphic on its object.
class TweenColor : public UITweener {
public:
    // Readies the tween from the present value to `to` over `duration`; with a duration of 0 or
    // less it lands on `to` at once and is disabled.
    static TweenColor* Begin(GameObject& object, float duration, const Color& to);

    Color from = Color::white;
    Color to = Color::white;

protected:
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

private:
    Color value() const;
    void SetValue(const Color& value);
};

}  // namespace engine
