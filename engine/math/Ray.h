#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A half-line from `origin` along `direction` (unit length when built by the engine).
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
