#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/PointerRay.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of an interface. An overlay canvas covers the screen: its local space is screen pixels
// around the screen's centre, and it is drawn over everything. A world-space canvas stands in
// the scene like any object. Higher sorting orders are drawn, and
// hit by pointers, in front of lower ones.
class Canvas final : public Component {
public:
    // Turns a screen point (pixels, origin bottom left) into a world ray; the touch and mouse
    // pointers reach a world-space canvas only through it. The render layer's camera supplies it.
    using EventCamera = std::function<std::optional<PointerRay>(Vector2)>;

    void Awake() override;

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const EventCamera& eventCamera() const { return m_eventCamera; }
    void SetEventCamera(EventCamera camera) { m_eventCamera = std::move(camera); }

    RectTransform& rectTransform();
    // Sizes an overlay canvas to the current screen; nothing for world space.
    void FitToScreen();
    // The ray that meets an overlay canvas's elements under a screen point, seen from in front
    // of them; none for world space.
    std::optional<PointerRay> OverlayRay(Vector2 screenPoint);

    static constexpr float kOverlayRayLength = 10000.0f;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    EventCamera m_eventCamera;
};

}  // namespace engine
