#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A pointer's ray in world space; the direction has unit length.
struct PointerRay {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
