/*
 * Tests a world pointer's ray against the canvas on its own object, and leaves the results
 * untouched for screen pointers, missing rays and canvases outside world space.
 */
#include "engine/ui/VRGraphicRaycaster.h"

#include "engine/ui/Canvas.h"

namespace engine {

void VRGraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || eventData.kind != PointerKind::World || !eventData.ray) return;
    if (canvas->renderMode() != RenderMode::WorldSpace) return;
    RaycastGraphics(*canvas, *eventData.ray, eventData.maxDistance, results);
}

}  // namespace engine
