#pragma once

// An axis-aligned box given by its centre and half-size (extents). Edges count as inside.

#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    static Bounds FromCenterSize(const Vector3& center, const Vector3& size);
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box just enough to hold point (or other).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
};

}  // namespace engine
