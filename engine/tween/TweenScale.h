#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/UITweener.h"

namespace engine {

// Scales its object (local scale).
class TweenScale : public UITweener {
public:
    // Readies the tween from the present value to `to` over `duration`; with a duration of 0 or
    // less it lands on `to` at once and is disabled.
    static TweenScale* Begin(GameObject& object, float duration, const Vector3& to);

    Vector3 from{1.0f};
    Vector3 to{1.0f};

protected:
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

private:
    Vector3 value() const;
    void SetValue(const Vector3& value);
};

}  // namespace engine
