/*
 * Derives an element's rectangle from its parent's and converts between the Transform's local
 * position and the anchored one. Sizes come from recursion up the parents at every call, since
 * nothing is cached. AnchorPoint is the reference that both anchoredPosition and
 * SetAnchoredPosition measure from, so the anchor and pivot setters save the anchored position,
 * change their field and write it back, which moves the Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2(0.0f);
    // In a parent 200 wide, anchors 0.25 and 0.75 with a sizeDelta of 10 give 200 * 0.5 + 10 =
    // 110. Equal anchors, or no parent, leave sizeDelta alone as the size.
    const Vector2 size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorPoint() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2(0.0f);
    const Rect area = parent->rect();
    const Vector2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    // The parent's corner is relative to its own pivot: 200 wide with pivot 0.5 starts at -100, so
    // an anchor of 0.25 lies at -50.
    return Vector2(area.x, area.y) + area.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return Vector2(local.x, local.y) - AnchorPoint();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3 local = transform().localPosition();
    const Vector2 xy = AnchorPoint() + position;
    transform().SetLocalPosition(Vector3(xy.x, xy.y, local.z));
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    // Read before the field changes, because AnchorPoint depends on it.
    const Vector2 kept = anchoredPosition();
    m_anchorMin = anchor;
    SetAnchoredPosition(kept);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    const Vector2 kept = anchoredPosition();
    m_anchorMax = anchor;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vector2 pivot) {
    const Vector2 kept = anchoredPosition();
    m_pivot = pivot;
    SetAnchoredPosition(kept);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f)), t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f)),
            t.TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f)), t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f))};
}

}  // namespace engine
