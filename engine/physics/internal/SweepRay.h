#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

namespace engine {

// Aims a broadphase walk along a sweep's way from `from` to `to`, as Bullet's own sweeps aim it:
// the inverse of the unit direction on each axis (a large number along an axis it keeps to), its
// signs and the way's length. A way too short to point anywhere has no direction.
inline void AimAlong(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to) {
    const btVector3 way = to - from;
    const btVector3 direction = way.fuzzyZero() ? btVector3(0, 0, 0) : way.normalized();
    for (int axis = 0; axis < 3; ++axis) {
        ray.m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
        ray.m_signs[axis] = ray.m_rayDirectionInverse[axis] < 0;
    }
    ray.m_lambda_max = direction.dot(way);
}

}  // namespace engine
