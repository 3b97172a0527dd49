#include "engine/physics/internal/Broadphase.h"

#include <cmath>

namespace engine {
namespace {

// Whether every number a cast's walk reads is finite: a ray of NaNs meets nothing in Bullet's
// walk, and is left to it.
bool Finite(const btVector3& from, const btBroadphaseRayCallback& callback, const btVector3& aabbMin,
            const btVector3& aabbMax) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(from[axis]) || !std::isfinite(callback.m_rayDirectionInverse[axis]) ||
            !std::isfinite(aabbMin[axis]) || !std::isfinite(aabbMax[axis])) {
            return false;
        }
    }
    return !std::isnan(callback.m_lambda_max);
}

// The distances along the ray at which it enters and leaves a box's slab on one axis, the box
// grown by the cast shape's bounds; worked out from the same corner and in the same order of sums
// as Bullet's walk. A negative direction enters at the top.
template <bool Negative>
void Slab(btScalar low, btScalar high, btScalar from, btScalar inverse, btScalar& enter, btScalar& leave) {
    enter = ((Negative ? high : low) - from) * inverse;
    leave = ((Negative ? low : high) - from) * inverse;
}

}  // namespace

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                         const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!Finite(rayFrom, callback, aabbMin, aabbMax)) {
        btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
        return;
    }
    const unsigned* signs = callback.m_signs;
    switch ((signs[0] ? 1 : 0) | (signs[1] ? 2 : 0) | (signs[2] ? 4 : 0)) {
        case 0: Walk<false, false, false>(rayFrom, callback, aabbMin, aabbMax); break;
        case 1: Walk<true, false, false>(rayFrom, callback, aabbMin, aabbMax); break;
        case 2: Walk<false, true, false>(rayFrom, callback, aabbMin, aabbMax); break;
        case 3: Walk<true, true, false>(rayFrom, callback, aabbMin, aabbMax); break;
        case 4: Walk<false, false, true>(rayFrom, callback, aabbMin, aabbMax); break;
        case 5: Walk<true, false, true>(rayFrom, callback, aabbMin, aabbMax); break;
        case 6: Walk<false, true, true>(rayFrom, callback, aabbMin, aabbMax); break;
        default: Walk<true, true, true>(rayFrom, callback, aabbMin, aabbMax); break;
    }
}

// Bullet walks the moving objects' tree, then the resting ones', depth first, the second child
// before the first. On each axis a box's entering distance never exceeds its leaving one, so the
// ray's stretch inside the box is from the largest entering distance to the smallest leaving one,
// and the box is met when that stretch overlaps [0, lambda_max): Bullet's test, compare for compare.
template <bool NegativeX, bool NegativeY, bool NegativeZ>
void Broadphase::Walk(const btVector3& from, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                      const btVector3& aabbMax) {
    const btVector3 inverse = callback.m_rayDirectionInverse;
    const btScalar lambdaMax = callback.m_lambda_max;
    const std::size_t base = m_top;
    for (const btDbvt& tree : m_sets) {
        if (!tree.m_root) continue;
        std::size_t top = base;
        if (m_stack.size() < top + 2) m_stack.resize(top + 64);
        m_stack[top++] = tree.m_root;
        while (top > base) {
            const btDbvtNode* node = m_stack[--top];
            const btVector3& mins = node->volume.Mins();
            const btVector3& maxs = node->volume.Maxs();
            btScalar enterX, leaveX, enterY, leaveY, enterZ, leaveZ;
            Slab<NegativeX>(mins.x() - aabbMax.x(), maxs.x() - aabbMin.x(), from.x(), inverse.x(), enterX, leaveX);
            Slab<NegativeY>(mins.y() - aabbMax.y(), maxs.y() - aabbMin.y(), from.y(), inverse.y(), enterY, leaveY);
            Slab<NegativeZ>(mins.z() - aabbMax.z(), maxs.z() - aabbMin.z(), from.z(), inverse.z(), enterZ, leaveZ);
            const btScalar enter = btMax(btMax(enterX, enterY), enterZ);
            const btScalar leave = btMin(btMin(leaveX, leaveY), leaveZ);
            if (!(enter <= leave && enter < lambdaMax && leave > btScalar(0))) continue;
            if (node->isinternal()) {
                if (m_stack.size() < top + 2) m_stack.resize(2 * m_stack.size());
                m_stack[top++] = node->childs[0];
                m_stack[top++] = node->childs[1];
            } else {
                m_top = top;
                callback.process(static_cast<const btBroadphaseProxy*>(node->data));
                m_top = base;
            }
        }
    }
}

}  // namespace engine
