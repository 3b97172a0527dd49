#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/UITweener.h"

namespace engine {

// Turns its object between two sets of local Euler angles in degrees; angles beyond 180 turn the long way round unless quaternionLerp.
class TweenRotation : public UITweener {
public:
    // Readies the tween from the present value to `to` over `duration`; with a duration of 0 or
    // less it lands on `to` at once and is disabled.
    static TweenRotation* Begin(GameObject& object, float duration, const Vector3& to);

    Vector3 from{0.0f};
    Vector3 to{0.0f};
    // Turns along the shortest arc between the two rotations instead of through the angles.
    bool quaternionLerp = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

private:
    Vector3 value() const;
    void SetValue(const Vector3& value);
};

}  // namespace engine
