#pragma once

#include <LinearMath/btVector3.h>

namespace engine {

// Where a sphere moving from `from` by `way` first touches a box of half extents `half` about the
// origin (all in the box's frame), found exactly: the sphere's centre meets the box grown by the
// radius, whose faces are flat and whose edges and corners are round. `normal` points from the box
// toward the centre at the touch, and `onBox` is the box's nearest point there.
struct SphereBoxTouch {
    bool touches = false;
    btScalar fraction = 1;  // of the way, 0 to 1
    btVector3 normal{0, 0, 0};
    btVector3 onBox{0, 0, 0};
};

// A sphere that already touches the box at its start touches it at 0 when it moves into it, and
// not at all when it moves away.
SphereBoxTouch SweepSphereAtBox(const btVector3& from, const btVector3& way, btScalar radius, const btVector3& half);

}  // namespace engine
