#pragma once

#include "engine/tween/ValueTween.h"

namespace engine {

// Scales its object (local scale).
class TweenScale : public ValueTween<Vector3> {
public:
    TweenScale() : ValueTween(Vector3(1.0f)) {}
    // Readies the tween from the present scale to `to` (see UITweener::BeginTo).
    static TweenScale* Begin(GameObject& object, float duration, const Vector3& to);

protected:
    Vector3 value() const override;
    void SetValue(const Vector3& value) override;
};

}  // namespace engine
