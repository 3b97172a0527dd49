#pragma once

// A seedable source of random numbers (xorshift128) that gives the same sequence for the same
// seed on every build and platform: it uses only integer steps and exactly rounded float
// arithmetic, no standard-library distributions and no trigonometry. Not thread-safe; each owner
// keeps its own.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0);

    // Restarts the sequence as a new generator with this seed would.
    void Seed(uint32_t seed);

    // A whole number in [min, max); min when max <= min. Every value is equally likely.
    int Range(int min, int max);
    // A number in [min, max] with both ends reachable.
    float Range(float min, float max);
    // A number in [0,1] with both ends reachable.
    float Value();

    // A point in the ball of radius 1, evenly spread over its volume.
    Vector3 InsideUnitSphere();
    // A point on the sphere of radius 1, evenly spread over its surface.
    Vector3 OnUnitSphere();
    // A point in the disc of radius 1, evenly spread over its area.
    Vector2 InsideUnitCircle();

    // The next raw 32-bit output.
    uint32_t NextUInt();

private:
    uint32_t m_x = 0, m_y = 0, m_z = 0, m_w = 0;
};

}  // namespace engine
