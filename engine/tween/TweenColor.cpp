/*
 * Tweens the colour of the graphic on the same object; without one it reads white and writes
 * nothing, so the tween still runs and finishes.
 */
#include "engine/tween/TweenColor.h"

#include "engine/ui/Graphic.h"

namespace engine {

TweenColor* TweenColor::Begin(GameObject& object, float duration, const Color& to) {
    return BeginTo<TweenColor>(object, duration, to);
}

Color TweenColor::value() const {
    const auto* graphic = GetComponent<Graphic>();
    return graphic ? graphic->color() : Color::white;
}

void TweenColor::SetValue(const Color& value) {
    if (auto* graphic = GetComponent<Graphic>()) graphic->SetColor(value);
}

}  // namespace engine
