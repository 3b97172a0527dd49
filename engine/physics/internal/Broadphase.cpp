#include "engine/physics/internal/Broadphase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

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

// The three axes of a vector side by side (the fourth lane is Bullet's padding, never read):
// each lane takes the very sums and products the scalar code would, one axis at a time.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

Lanes Load(const btVector3& vector) {
    Lanes lanes;
    std::memcpy(&lanes, &vector, sizeof lanes);
    return lanes;
}

// Whether a compare held on all three axes.
bool AllAxes(LaneMask held) {
#if defined(__SSE__)
    return (_mm_movemask_ps(reinterpret_cast<__m128>(held)) & 7) == 7;
#else
    return (held[0] & held[1] & held[2]) != 0;
#endif
}

// `where`'s lanes from `yes`, the others from `no`.
Lanes Pick(LaneMask where, Lanes yes, Lanes no) {
    return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(yes) & where) | (reinterpret_cast<LaneMask>(no) & ~where));
}

// Bullet's overlap test of two boxes, compare for compare.
bool Overlap(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
    return a.Mins().x() <= b.Maxs().x() && a.Maxs().x() >= b.Mins().x() && a.Mins().y() <= b.Maxs().y() &&
           a.Maxs().y() >= b.Mins().y() && a.Mins().z() <= b.Maxs().z() && a.Maxs().z() >= b.Mins().z();
}

// The broadphase's lists of proxies by the stage they were last moved in, as Bullet keeps them:
// the newest first.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0]) {
        item->links[0]->links[1] = item->links[1];
    } else {
        list = item->links[1];
    }
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Room for a walk down a tree of a few hundred leaves.
constexpr std::size_t kStackRoom = 128;

// The nodes a walk met and has still to take, from `top` down, in a list whose storage moves when it
// grows (for a cast, also when a cast from inside its callback grows it: Reread then).
class NodeStack {
public:
    NodeStack(std::vector<const btDbvtNode*>& list, std::size_t top) : m_list(list), m_top(top) { Reread(); }
    void Reread() {
        m_nodes = m_list.data();
        m_room = m_list.size();
    }
    std::size_t top() const { return m_top; }
    const btDbvtNode* Pop() { return m_nodes[--m_top]; }
    void Push(const btDbvtNode* node) {
        Grow(m_top + 1);
        m_nodes[m_top++] = node;
    }
    // The children that `met` lets through: the second is taken first, as in Bullet's walks. A
    // walk that tests a node when it takes it meets the same nodes in the same order.
    template <class Met>
    void PushMet(const btDbvtNode& node, const Met& met) {
        Grow(m_top + 2);
        if (met(node.childs[0])) m_nodes[m_top++] = node.childs[0];
        if (met(node.childs[1])) m_nodes[m_top++] = node.childs[1];
    }

private:
    void Grow(std::size_t needed) {
        if (m_room >= needed) return;
        m_list.resize(std::max(needed, 2 * m_room));
        Reread();
    }

    std::vector<const btDbvtNode*>& m_list;
    const btDbvtNode** m_nodes = nullptr;
    std::size_t m_room = 0;
    std::size_t m_top;
};

}  // namespace

Broadphase::Broadphase() {
    m_stack.resize(kStackRoom);
    m_meetStack.resize(kStackRoom);
}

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
// The distances on an axis are those of the box grown by the cast shape's bounds, worked out from
// the same corner and in the same order of sums as Bullet's walk; a negative direction enters at
// the top. The three axes are worked out side by side.
template <bool NegativeX, bool NegativeY, bool NegativeZ>
void Broadphase::Walk(const btVector3& from, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                      const btVector3& aabbMax) {
    constexpr LaneMask negative{NegativeX ? -1 : 0, NegativeY ? -1 : 0, NegativeZ ? -1 : 0, 0};
    const Lanes start = Load(from);
    const Lanes inverse = Load(callback.m_rayDirectionInverse);
    const Lanes enterGrowth = Pick(negative, Load(aabbMin), Load(aabbMax));
    const Lanes leaveGrowth = Pick(negative, Load(aabbMax), Load(aabbMin));
    const btScalar lambdaMax = callback.m_lambda_max;
    const auto met = [&](const btDbvtNode* node) {
        const Lanes mins = Load(node->volume.Mins());
        const Lanes maxs = Load(node->volume.Maxs());
        const Lanes enters = (Pick(negative, maxs, mins) - enterGrowth - start) * inverse;
        const Lanes leaves = (Pick(negative, mins, maxs) - leaveGrowth - start) * inverse;
        const btScalar enter = btMax(btMax(enters[0], enters[1]), enters[2]);
        const btScalar leave = btMin(btMin(leaves[0], leaves[1]), leaves[2]);
        return enter <= leave && enter < lambdaMax && leave > btScalar(0);
    };
    const std::size_t base = m_top;
    for (const btDbvt& tree : m_sets) {
        if (!tree.m_root || !met(tree.m_root)) continue;
        NodeStack stack(m_stack, base);
        stack.Push(tree.m_root);
        while (stack.top() > base) {
            const btDbvtNode* node = stack.Pop();
            if (node->isinternal()) {
                stack.PushMet(*node, met);
            } else {
                m_top = stack.top();
                callback.process(static_cast<const btBroadphaseProxy*>(node->data));
                m_top = base;
                stack.Reread();
            }
        }
    }
}

// A box that stays inside its leaf's grown box leaves the tree as it was and meets nothing new;
// one that leaves it (or a resting box that moves) is fitted again and meets the leaves of both
// trees it overlaps, the resting tree's first.
void Broadphase::setAabb(btBroadphaseProxy* absolute, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher*) {
    auto* proxy = static_cast<btDbvtProxy*>(absolute);
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool refitted = false;
    if (proxy->stage == STAGECOUNT) {
        m_sets[FIXED_SET].remove(proxy->leaf);
        proxy->leaf = m_sets[DYNAMIC_SET].insert(box, proxy);
        refitted = true;
    } else {
        ++m_updates_call;
        if (Overlap(proxy->leaf->volume, box)) {
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            for (int axis = 0; axis < 3; ++axis) {
                if (delta[axis] < 0) velocity[axis] = -velocity[axis];
            }
            if (m_sets[DYNAMIC_SET].update(proxy->leaf, box, velocity, gDbvtMargin)) {
                ++m_updates_done;
                refitted = true;
            }
        } else {
            m_sets[DYNAMIC_SET].update(proxy->leaf, box);
            ++m_updates_done;
            refitted = true;
        }
    }
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (!refitted) return;
    m_needcleanup = true;
    if (m_deferedcollide) return;
    MeetLeaf(m_sets[FIXED_SET], proxy->leaf);
    MeetLeaf(m_sets[DYNAMIC_SET], proxy->leaf);
}

// Bullet walks the tree against the leaf depth first, the second child before the first, and
// tells the cache of each leaf but the moved one itself, counting each as a new pair.
void Broadphase::MeetLeaf(const btDbvt& tree, const btDbvtNode* leaf) {
    if (!tree.m_root) return;
    auto* moved = static_cast<btBroadphaseProxy*>(leaf->data);
    const Lanes leafMins = Load(leaf->volume.Mins());
    const Lanes leafMaxs = Load(leaf->volume.Maxs());
    // Overlap(node->volume, leaf->volume), the three axes side by side.
    const auto met = [&](const btDbvtNode* node) {
        const LaneMask overlaps = (Load(node->volume.Mins()) <= leafMaxs) & (Load(node->volume.Maxs()) >= leafMins);
        return node != leaf && AllAxes(overlaps);
    };
    if (!met(tree.m_root)) return;
    NodeStack stack(m_meetStack, 0);
    stack.Push(tree.m_root);
    while (stack.top() > 0) {
        const btDbvtNode* node = stack.Pop();
        if (node->isinternal()) {
            stack.PushMet(*node, met);
        } else {
            m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(node->data), moved);
            ++m_newpairs;
        }
    }
}

}  // namespace engine
