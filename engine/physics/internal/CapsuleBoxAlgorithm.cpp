#include "engine/physics/internal/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <algorithm>
#include <new>

namespace engine {
namespace {

// How far a point lies outside a box of half extents `half` about the origin, squared (0 inside).
btScalar Outside2(const btVector3& point, const btVector3& half) {
    btScalar sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar excess = std::max(std::abs(point[axis]) - half[axis], btScalar(0));
        sum += excess * excess;
    }
    return sum;
}

// Where along the segment from `from` by `along` (0 to 1) it comes closest to the box. The squared
// distance is convex along the segment and, between the places where the segment crosses one of
// the box's face planes, a plain quadratic: each such stretch's lowest point is found exactly.
btScalar ClosestAlong(const btVector3& from, const btVector3& along, const btVector3& half) {
    btScalar cuts[8];
    int count = 0;
    cuts[count++] = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) continue;
        for (const btScalar plane : {-half[axis], half[axis]}) {
            const btScalar t = (plane - from[axis]) / along[axis];
            if (!(t > 0 && t < 1)) continue;
            // Kept in order as they come: there are at most six.
            int at = count++;
            for (; cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    cuts[count++] = 1;
    btScalar best = 0;
    btScalar bestDistance = Outside2(from, half);
    for (int i = 0; i + 1 < count; ++i) {
        const btScalar low = cuts[i];
        const btScalar high = cuts[i + 1];
        const btScalar middle = (low + high) * btScalar(0.5);
        // On this stretch the distance is the sum over the axes the segment lies outside of
        // (from + t * along - plane)^2 = a t^2 + b t + (constant).
        btScalar a = 0;
        btScalar b = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar at = from[axis] + middle * along[axis];
            if (std::abs(at) <= half[axis]) continue;
            const btScalar plane = at > 0 ? half[axis] : -half[axis];
            a += along[axis] * along[axis];
            b += 2 * (from[axis] - plane) * along[axis];
        }
        const btScalar t = a > 0 ? std::clamp(-b / (2 * a), low, high) : low;
        for (const btScalar candidate : {t, high}) {
            const btScalar distance = Outside2(from + along * candidate, half);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

btVector3 ClampToBox(const btVector3& point, const btVector3& half) {
    return {std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()),
            std::clamp(point.z(), -half.z(), half.z())};
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(btPersistentManifold* manifold,
                                         const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), m_manifold(manifold), m_swapped(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    if (!m_manifold && m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject())) {
        m_manifold = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        m_ownManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (m_ownManifold && m_manifold) m_dispatcher->releaseManifold(m_manifold);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_manifold && m_ownManifold) manifolds.push_back(m_manifold);
}

// The manifold holds the capsule first: each point is given on the box, its normal pointing from
// the box toward the capsule, whichever order the pair came in.
void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    if (!m_manifold) return;
    result->setPersistentManifold(m_manifold);
    const btCollisionObjectWrapper* capsuleObject = m_swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxObject = m_swapped ? body0 : body1;
    const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleObject->getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*boxObject->getCollisionShape());
    const btTransform& capsulePose = capsuleObject->getWorldTransform();
    const btTransform& boxPose = boxObject->getWorldTransform();
    const btVector3 spine = capsulePose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btVector3 from = boxPose.invXform(capsulePose.getOrigin() - spine);
    const btVector3 along = boxPose.invXform(capsulePose.getOrigin() + spine) - from;
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btScalar closest = ClosestAlong(from, along, half);
    const btScalar radius = capsule.getRadius();
    const btScalar reach = m_manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    if (Outside2(from + along * closest, half) < SIMD_EPSILON * SIMD_EPSILON) {
        SearchDeep(capsuleObject, boxObject, dispatchInfo, result);
    } else {
        // The closest point first: a full manifold keeps the deepest of what it is given. An end
        // about as near as the closest point would only stand in for it.
        const btScalar length = along.length();
        const btScalar places[] = {closest, 0, 1};
        for (int i = 0; i < 3; ++i) {
            const btScalar t = places[i];
            if (i > 0 && std::abs(t - closest) * length <= reach) continue;
            const btVector3 onSpine = from + along * t;
            const btVector3 onBox = ClampToBox(onSpine, half);
            const btVector3 offset = onSpine - onBox;
            const btScalar distance = offset.length();
            if (distance - radius > reach) continue;
            result->addContactPoint(boxPose.getBasis() * (offset / distance), boxPose * onBox, distance - radius);
        }
    }
    if (m_ownManifold && m_manifold->getNumContacts() > 0) result->refreshContactPoints();
}

void CapsuleBoxAlgorithm::SearchDeep(const btCollisionObjectWrapper* capsule, const btCollisionObjectWrapper* box,
                                     const btDispatcherInfo& dispatchInfo, btManifoldResult* result) const {
    const auto* a = static_cast<const btConvexShape*>(capsule->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(box->getCollisionShape());
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector search(a, b, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    const btScalar reach = a->getMargin() + b->getMargin() + m_manifold->getContactBreakingThreshold() +
                           result->m_closestPointDistanceThreshold;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = capsule->getWorldTransform();
    input.m_transformB = box->getWorldTransform();
    search.getClosestPoints(input, *result, dispatchInfo.m_debugDraw);
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info.m_manifold, info, body0, body1, m_swapped);
}

}  // namespace engine
