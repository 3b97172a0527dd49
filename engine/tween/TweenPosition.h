#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/UITweener.h"

namespace engine {

// Moves its object's local (or world) position.
class TweenPosition : public UITweener {
public:
    // Readies the tween from the present value to `to` over `duration`; with a duration of 0 or
    // less it lands on `to` at once and is disabled.
    static TweenPosition* Begin(GameObject& object, float duration, const Vector3& to);

    Vector3 from{0.0f};
    Vector3 to{0.0f};
    // Moves the world position instead of the local one.
    bool worldSpace = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

private:
    Vector3 value() const;
    void SetValue(const Vector3& value);
};

}  // namespace engine
