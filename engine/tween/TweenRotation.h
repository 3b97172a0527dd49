#pragma once

#include "engine/tween/ValueTween.h"

namespace engine {

// Turns its object between two sets of local Euler angles in degrees; angles beyond 180 turn the
// long way round unless quaternionLerp.
class TweenRotation : public ValueTween<Vector3> {
public:
    TweenRotation() : ValueTween(Vector3(0.0f)) {}
    // Readies the tween from the present angles to `to` (see UITweener::BeginTo).
    static TweenRotation* Begin(GameObject& object, float duration, const Vector3& to);

    // Turns along the shortest arc between the two rotations instead of through the angles.
    bool quaternionLerp = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;
    Vector3 value() const override;
    void SetValue(const Vector3& value) override;
};

}  // namespace engine
