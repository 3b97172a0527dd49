#pragma once

#include "engine/math/Vector.h"

namespace engine {

// The running world's random generator, as game code calls it. One generator per world, seeded
// at the world's creation (tests and --seed fix it).
class Random {
public:
    static void InitState(unsigned seed);
    // [min, max); min when max <= min.
    static int Range(int min, int max);
    // [min, max], both ends included.
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
};

}  // namespace engine
