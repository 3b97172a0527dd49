#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// Something drawn on a canvas: a colour, and whether pointer rays stop on it. A button's colour
// states tint it without changing its colour. Adds a RectTransform to its object if it has none.
class Graphic : public Component {
public:
    void Awake() override;

    Color color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    Color tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }
    // Colour times tint, with the alpha of the canvas groups above it: what is drawn.
    Color renderedColor() const;

    RectTransform& rectTransform();
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

private:
    Color m_color = Color::white;
    Color m_tint = Color::white;
    bool m_raycastTarget = true;
};

}  // namespace engine
