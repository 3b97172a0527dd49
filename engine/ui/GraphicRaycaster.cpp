/*
 * Turns a screen pointer's position into a ray through its canvas and collects the hits with no
 * distance limit; world pointers get none.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <limits>

#include "engine/ui/Canvas.h"

namespace engine {

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || eventData.kind != PointerKind::Screen) return;
    std::optional<PointerRay> ray = canvas->OverlayRay(eventData.position);
    // Reached without a ray only for a world-space canvas. The camera may return none as well,
    // which leaves the results unchanged.
    if (!ray && canvas->eventCamera()) ray = canvas->eventCamera()(eventData.position);
    if (ray) RaycastGraphics(*canvas, *ray, std::numeric_limits<float>::max(), results);
}

}  // namespace engine
