#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 size() const { return Vector2(width, height); }
    Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    // Edges included.
    bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x <= xMax() && point.y >= yMin() && point.y <= yMax();
    }
};

}  // namespace engine
