/*
 * Tweens the object's local scale: Begin starts from the scale it has now, and each sample
 * overwrites all three axes.
 */
#include "engine/tween/TweenScale.h"

#include "engine/core/Transform.h"

namespace engine {

TweenScale* TweenScale::Begin(GameObject& object, float duration, const Vector3& to) {
    return BeginTo<TweenScale>(object, duration, to);
}

Vector3 TweenScale::value() const { return transform().localScale(); }

void TweenScale::SetValue(const Vector3& value) { transform().SetLocalScale(value); }

}  // namespace engine
