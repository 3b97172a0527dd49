/*
 * Turns the object's local rotation, by blending Euler angles or, with quaternionLerp, by a slerp
 * between the two end rotations.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"

namespace engine {

TweenRotation* TweenRotation::Begin(GameObject& object, float duration, const Vector3& to) {
    return BeginTo<TweenRotation>(object, duration, to);
}

void TweenRotation::OnUpdate(float factor, bool isFinished) {
    if (quaternionLerp) {
        // From 0 to 270 degrees about one axis, halfway is -45 here but 135 through the angles.
        transform().SetLocalRotation(Quat::Slerp(Quat::Euler(from), Quat::Euler(to), factor));
    } else {
        ValueTween::OnUpdate(factor, isFinished);
    }
}

Vector3 TweenRotation::value() const { return transform().localEulerAngles(); }

void TweenRotation::SetValue(const Vector3& value) { transform().SetLocalRotation(Quat::Euler(value)); }

}  // namespace engine
