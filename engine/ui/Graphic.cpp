/*
 * Works out a graphic's drawn colour and gives it a RectTransform on waking, without which
 * BaseRaycaster would skip it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::Awake() { rectTransform(); }

// Alphas of 0.8 for the colour, 0.5 for the tint and 0.5 for the groups give 0.2.
Color Graphic::renderedColor() const {
    return Color{m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b,
                 m_color.a * m_tint.a * CanvasGroup::AlphaAt(gameObject())};
}

RectTransform& Graphic::rectTransform() {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return *gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace engine
