#pragma once

#include <LinearMath/btVector3.h>

namespace engine {

// Where a sphere moving from `from` by `way` first touches a shape, found exactly: the sphere's
// centre meets the shape grown by the sphere's radius. `normal` points from the shape toward the
// centre at the touch, and `onShape` is the shape's nearest point there. A sphere that already
// touches the shape at its start touches it at 0 when it moves into it, and not at all when it
// moves away.
struct SphereTouch {
    bool touches = false;
    btScalar fraction = 1;  // of the way, 0 to 1
    btVector3 normal{0, 0, 0};
    btVector3 onShape{0, 0, 0};
};

// A box of half extents `half` about the origin, all in the box's frame: grown, its faces are flat
// and its edges and corners round.
SphereTouch SweepSphereAtBox(const btVector3& from, const btVector3& way, btScalar radius, const btVector3& half);

// All the points within `rodRadius` of the segment from `a` to `b`: a capsule, or a ball when the
// two ends are one.
SphereTouch SweepSphereAtRod(const btVector3& from, const btVector3& way, btScalar radius, const btVector3& a,
                             const btVector3& b, btScalar rodRadius);

}  // namespace engine
