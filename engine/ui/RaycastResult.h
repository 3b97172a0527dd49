#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class BaseRaycaster;

// One interface element under a pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;        // along the pointer's ray
    Vector3 worldPosition{0.0f};  // where the ray meets the element
    Vector3 worldNormal{0.0f};
    int depth = 0;                // draw order in its canvas: higher is in front
    int sortingOrder = 0;         // of its canvas
    bool overlay = false;         // its canvas covers the screen

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
