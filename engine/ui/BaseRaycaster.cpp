/*
 * Registers raycasters with the UI system while they are enabled, and finds the graphics of a
 * canvas that a ray meets. A subclass's Raycast supplies the ray to RaycastGraphics, which takes
 * its candidates from GraphicsOf and tests each one's plane, then its rectangle, then its canvas
 * groups. Hits are appended to the caller's list, front-most first.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActivationVersion.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {


void BaseRaycaster::OnEnable() { World::Current().GetSystem<UISystem>().Add(*this); }

void BaseRaycaster::OnDisable() { World::Current().GetSystem<UISystem>().Remove(*this); }

const std::vector<Graphic*>& BaseRaycaster::GraphicsOf(const Canvas& canvas) {
    const std::uint64_t structure = HierarchyVersion::Current();
    const std::uint64_t activation = ActivationVersion::Current();
    // Either version moving makes the stored pointers stale, so the list is searched again. The
    // null m_graphicsOf forces the first search.
    if (m_graphicsOf != &canvas || m_structure != structure || m_activation != activation) {
        m_graphics = canvas.GetComponentsInChildren<Graphic>();
        m_graphicsOf = &canvas;
        m_structure = structure;
        m_activation = activation;
    }
    return m_graphics;
}

void BaseRaycaster::RaycastGraphics(Canvas& canvas, const PointerRay& ray, float maxDistance,
                                    std::vector<RaycastResult>& results) {
    const std::vector<Graphic*>& graphics = GraphicsOf(canvas);
    // Results already in the list are left alone: only those from this index on are reversed at
    // the end.
    const std::size_t first = results.size();
    for (std::size_t depth = 0; depth < graphics.size(); ++depth) {
        Graphic& graphic = *graphics[depth];
        const RectTransform* rect = graphic.GetComponent<RectTransform>();
        if (!rect || !graphic.isActiveAndEnabled() || !graphic.raycastTarget()) continue;
        const Transform& t = graphic.transform();
        const Vector3 normal = t.forward();
        const float facing = glm::dot(normal, ray.direction);
        // A ray nearly parallel to the plane would make the division below blow up. Facing is
        // positive when the ray runs along the element's forward axis, which is how an element is
        // seen from in front.
        if (std::abs(facing) < 1e-6f || (ignoreReversedGraphics && facing < 0.0f)) continue;
        // Ray and plane intersection: a plane 10 units away along its normal, met with a facing of
        // 0.5, is 20 along the ray. A negative distance lies behind the origin.
        const float distance = glm::dot(normal, t.position() - ray.origin) / facing;
        if (distance < 0.0f || distance > maxDistance) continue;
        const Vector3 point = ray.GetPoint(distance);
        const Vector3 local = t.InverseTransformPoint(point);
        if (!rect->rect().Contains(Vector2(local.x, local.y))) continue;
        // Last, as it walks the parents: most graphics are not under the pointer at all.
        if (!CanvasGroup::BlocksRaycastsAt(graphic.gameObject())) continue;
        RaycastResult hit;
        hit.gameObject = &graphic.gameObject();
        hit.module = this;
        hit.distance = distance;
        hit.worldPosition = point;
        hit.worldNormal = -normal;
        // The index counts skipped graphics too, so depths can have gaps but keep the draw order.
        hit.depth = static_cast<int>(depth);
        hit.sortingOrder = canvas.sortingOrder();
        hit.overlay = canvas.renderMode() == RenderMode::ScreenSpaceOverlay;
        results.push_back(hit);
    }
    // Found in draw order, each at a depth of its own: front to back is the reverse.
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

}  // namespace engine
