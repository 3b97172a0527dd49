/*
 * Reads and writes the position in one space, which worldSpace picks at each call.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/core/Transform.h"

namespace engine {

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, const Vector3& to) {
    // `from` is read in the space set now; changing worldSpace afterwards does not convert it.
    return BeginTo<TweenPosition>(object, duration, to);
}

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::SetValue(const Vector3& value) {
    if (worldSpace) {
        transform().SetPosition(value);
    } else {
        transform().SetLocalPosition(value);
    }
}

}  // namespace engine
