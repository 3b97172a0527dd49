#include "engine/physics/internal/SphereSweep.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

btVector3 ClampToBox(const btVector3& point, const btVector3& half) {
    return {std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()),
            std::clamp(point.z(), -half.z(), half.z())};
}

// The earliest t >= 0 at which from + t * way lies within `radius` of `centre`; -1 when never.
btScalar EnterBall(const btVector3& from, const btVector3& way, const btVector3& centre, btScalar radius) {
    const btVector3 m = from - centre;
    const btScalar a = way.dot(way);
    const btScalar b = m.dot(way);
    const btScalar c = m.dot(m) - radius * radius;
    if (c <= 0) return 0;
    if (b >= 0 || a == 0) return -1;
    const btScalar discriminant = b * b - a * c;
    if (discriminant < 0) return -1;
    return (-b - std::sqrt(discriminant)) / a;
}

// The earliest t >= 0 at which from + t * way lies within `radius` of the segment from `a` to `b`
// (a capsule: a round rod and two balls); -1 when never.
btScalar EnterCapsule(const btVector3& from, const btVector3& way, const btVector3& a, const btVector3& b,
                      btScalar radius) {
    const btVector3 axis = b - a;
    const btVector3 m = from - a;
    const btScalar dd = axis.dot(axis);
    const btScalar md = m.dot(axis);
    const btScalar nd = way.dot(axis);
    const btScalar qa = dd * way.dot(way) - nd * nd;
    const btScalar qc = dd * (m.dot(m) - radius * radius) - md * md;
    btScalar best = -1;
    const auto keep = [&](btScalar t) {
        if (t >= 0 && (best < 0 || t < best)) best = t;
    };
    // The rod, unless the way runs along it (then only the balls can be met first).
    if (qa > SIMD_EPSILON * dd * dd) {
        const btScalar qb = dd * m.dot(way) - nd * md;
        const btScalar discriminant = qb * qb - qa * qc;
        // A way that misses the endless rod misses the capsule.
        if (discriminant < 0) return -1;
        if (qc > 0) {
            const btScalar t = (-qb - std::sqrt(discriminant)) / qa;
            const btScalar along = md + t * nd;
            if (along >= 0 && along <= dd) keep(t);
        }
    }
    keep(EnterBall(from, way, a, radius));
    keep(EnterBall(from, way, b, radius));
    return best;
}

btVector3 ClosestOnSegment(const btVector3& point, const btVector3& a, const btVector3& b) {
    const btVector3 axis = b - a;
    const btScalar dd = axis.dot(axis);
    if (dd == 0) return a;
    return a + axis * std::clamp((point - a).dot(axis) / dd, btScalar(0), btScalar(1));
}

SphereTouch Touch(btScalar fraction, const btVector3& centre, const btVector3& half) {
    const btVector3 onBox = ClampToBox(centre, half);
    return {true, fraction, (centre - onBox).normalized(), onBox};
}

// A sphere touching the box at its start: moving into it, it touches it at once.
SphereTouch StartTouching(const btVector3& from, const btVector3& way, const btVector3& half) {
    btVector3 onBox = ClampToBox(from, half);
    btVector3 normal(0, 0, 0);
    if ((from - onBox).length2() > 0) {
        normal = (from - onBox).normalized();
    } else {
        // The centre is inside: the way out is by the nearest face.
        int axis = 0;
        for (int i = 1; i < 3; ++i) {
            if (half[i] - std::abs(from[i]) < half[axis] - std::abs(from[axis])) axis = i;
        }
        normal[axis] = from[axis] < 0 ? -1 : 1;
        onBox[axis] = normal[axis] * half[axis];
    }
    if (!(way.dot(normal) < -SIMD_EPSILON)) return {};
    return {true, 0, normal, onBox};
}

}  // namespace

SphereTouch SweepSphereAtBox(const btVector3& from, const btVector3& way, btScalar radius, const btVector3& half) {
    if ((from - ClampToBox(from, half)).length2() <= radius * radius) return StartTouching(from, way, half);
    // First the box grown by the radius with square edges: where the way enters it.
    btScalar enter = 0;
    btScalar leave = 1;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar grown = half[axis] + radius;
        if (way[axis] == 0) {
            if (std::abs(from[axis]) > grown) return {};
            continue;
        }
        btScalar low = (-grown - from[axis]) / way[axis];
        btScalar high = (grown - from[axis]) / way[axis];
        if (low > high) std::swap(low, high);
        if (low > enter) {
            enter = low;
            enterAxis = axis;
        }
        leave = std::min(leave, high);
        if (enter > leave) return {};
    }
    const btVector3 at = from + way * enter;
    int outside = 0;
    for (int axis = 0; axis < 3; ++axis) outside += std::abs(at[axis]) > half[axis] ? 1 : 0;
    // On a face the square box is the round one.
    if (outside <= 1 && enterAxis >= 0) return Touch(enter, at, half);
    // By an edge or a corner the way meets the capsules round the box's edges there.
    btVector3 corner;
    for (int axis = 0; axis < 3; ++axis) corner[axis] = at[axis] < 0 ? -half[axis] : half[axis];
    btScalar best = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (outside == 2 && std::abs(at[axis]) > half[axis]) continue;  // an edge runs along the inside axis
        btVector3 end = corner;
        end[axis] = -corner[axis];
        const btScalar t = EnterCapsule(from, way, corner, end, radius);
        if (t >= 0 && (best < 0 || t < best)) best = t;
    }
    if (best < 0 || best > 1) return {};
    return Touch(best, from + way * best, half);
}

SphereTouch SweepSphereAtRod(const btVector3& from, const btVector3& way, btScalar radius, const btVector3& a,
                             const btVector3& b, btScalar rodRadius) {
    const btScalar reach = radius + rodRadius;
    const btVector3 start = ClosestOnSegment(from, a, b);
    if ((from - start).length2() <= reach * reach) {
        // A centre on the spine itself has no way out to go by: it meets nothing.
        if ((from - start).length2() == 0) return {};
        const btVector3 normal = (from - start).normalized();
        if (!(way.dot(normal) < -SIMD_EPSILON)) return {};
        return {true, 0, normal, start + normal * rodRadius};
    }
    const btScalar t = EnterCapsule(from, way, a, b, reach);
    if (t < 0 || t > 1) return {};
    const btVector3 at = from + way * t;
    const btVector3 spine = ClosestOnSegment(at, a, b);
    const btVector3 normal = (at - spine).normalized();
    return {true, t, normal, spine + normal * rodRadius};
}

}  // namespace engine
