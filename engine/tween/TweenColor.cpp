#include "engine/tween/TweenColor.h"

#include "engine/ui/Graphic.h"

namespace engine {

TweenColor* TweenColor::Begin(GameObject& object, float duration, const Color& to) {
    return BeginTo<TweenColor>(object, duration, to);
}

// The curve may overshoot; colours follow it unclamped, like positions.
void TweenColor::OnUpdate(float factor, bool) {
    SetValue(Color{from.r + (to.r - from.r) * factor, from.g + (to.g - from.g) * factor,
                   from.b + (to.b - from.b) * factor, from.a + (to.a - from.a) * factor});
}

Color TweenColor::value() const {
    const auto* graphic = GetComponent<Graphic>();
    return graphic ? graphic->color() : Color::white;
}

void TweenColor::SetValue(const Color& value) {
    if (auto* graphic = GetComponent<Graphic>()) graphic->SetColor(value);
}

}  // namespace engine
