/*
 * Reads and writes opacity through the same lookup order, canvas group before graphic, so a fade
 * starts from the value it then changes.
 */
#include "engine/tween/TweenAlpha.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenAlpha* TweenAlpha::Begin(GameObject& object, float duration, float to) {
    return BeginTo<TweenAlpha>(object, duration, to);
}

float TweenAlpha::value() const {
    if (const auto* group = GetComponent<CanvasGroup>()) return group->alpha();
    if (const auto* graphic = GetComponent<Graphic>()) return graphic->alpha();
    return 1.0f;
}

void TweenAlpha::SetValue(const float& value) {
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->SetAlpha(value);
    } else if (auto* graphic = GetComponent<Graphic>()) {
        // A curve that overshoots can give 1.2 or -0.1; the graphic gets 1 or 0.
        graphic->SetAlpha(std::clamp(value, 0.0f, 1.0f));
    }
}

}  // namespace engine
