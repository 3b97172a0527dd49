#pragma once

#include "engine/tween/ValueTween.h"

namespace engine {

// Moves its object's local (or world) position.
class TweenPosition : public ValueTween<Vector3> {
public:
    TweenPosition() : ValueTween(Vector3(0.0f)) {}
    // Readies the tween from the present position to `to` (see UITweener::BeginTo).
    static TweenPosition* Begin(GameObject& object, float duration, const Vector3& to);

    // Moves the world position instead of the local one.
    bool worldSpace = false;

protected:
    Vector3 value() const override;
    void SetValue(const Vector3& value) override;
};

}  // namespace engine
