#pragma once

#include <optional>
#include <vector>

#include "engine/ui/PointerRay.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// A screen pointer (a finger or the mouse) hits canvases through the standard raycaster; a world
// pointer (a gaze reticle or a controller laser) through the VR raycaster.
enum class PointerKind { Screen, World };

// The state of one pointer as its input module tracks it, handed to every pointer handler.
struct PointerEventData {
    int pointerId = 0;
    PointerKind kind = PointerKind::Screen;
    Vector2 position{0.0f};       // screen pointers: pixels, origin bottom left
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    std::optional<PointerRay> ray;  // world pointers
    float maxDistance = 0.0f;       // world pointers: how far the ray reaches

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the element the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the element under the pointer at the press
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
};

}  // namespace engine
