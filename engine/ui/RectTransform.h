#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// The rectangle of an interface element, beside its Transform: the Transform keeps position,
// rotation and scale (a tween or code may move it), and this component the size, pivot and
// anchors in the parent's rectangle. The anchored position is the Transform's local x and y
// measured from the anchor point, so setting one moves the other. A parent that changes size
// later keeps the children where they are.
class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    // Each setter keeps the anchored position.
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size) { m_sizeDelta = size; }

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // In local space, around the pivot: the anchors' span of the parent rectangle plus sizeDelta.
    Rect rect() const;
    // Bottom left, top left, top right, bottom right, in world space (scale included).
    std::array<Vector3, 4> GetWorldCorners() const;
    // The rectangle of the parent, or null at the root of an interface.
    RectTransform* parentRect() const;

private:
    Vector2 AnchorPoint() const;

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_sizeDelta{100.0f};
};

}  // namespace engine
