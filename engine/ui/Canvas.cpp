/*
 * Keeps an overlay canvas the size of the screen and turns screen points into rays that meet it.
 * OverlayRay refits the canvas on each call, so a changed screen size is picked up before the
 * point is converted.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Transform.h"
#include "engine/core/Screen.h"

namespace engine {

void Canvas::Awake() { rectTransform(); }

RectTransform& Canvas::rectTransform() {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return *gameObject().AddComponent<RectTransform>();
}

void Canvas::FitToScreen() {
    if (m_renderMode != RenderMode::ScreenSpaceOverlay) return;
    RectTransform& rect = rectTransform();
    const Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rect.SetSizeDelta(size);
    // The middle pivot puts the local origin at the rectangle's centre, which OverlayRay relies on
    // when it subtracts the centre.
    rect.SetPivot(Vector2(0.5f));
}

std::optional<PointerRay> Canvas::OverlayRay(Vector2 screenPoint) {
    if (m_renderMode != RenderMode::ScreenSpaceOverlay) return std::nullopt;
    FitToScreen();
    const Vector2 centre = rectTransform().rect().size() * 0.5f;
    // On a 1920 by 1080 canvas, the point (0, 0) becomes (-960, -540), set back along z so that
    // the ray starts in front of the elements.
    const Vector3 local(screenPoint - centre, -kOverlayRayLength);
    const Vector3 direction = transform().TransformDirection(Vector3(0.0f, 0.0f, 1.0f));
    return PointerRay{transform().TransformPoint(local), glm::normalize(direction)};
}

}  // namespace engine
