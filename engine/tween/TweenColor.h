#pragma once

#include "engine/tween/ValueTween.h"

namespace engine {

// Colours the graphic on its object.
class TweenColor : public ValueTween<Color> {
public:
    TweenColor() : ValueTween(Color::white) {}
    // Readies the tween from the present colour to `to` (see UITweener::BeginTo).
    static TweenColor* Begin(GameObject& object, float duration, const Color& to);

protected:
    Color value() const override;
    void SetValue(const Color& value) override;
};

}  // namespace engine
