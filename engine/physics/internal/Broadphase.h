#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <cstddef>
#include <vector>

namespace engine {

// Bullet's tree broadphase with a leaner walk for rays and swept shapes (every fast ball sweeps
// twice a step) and for the pairs of a box that moved (every awake body, every step): the same
// leaves, met in the same order, by the same float sums and compares as Bullet's own walks, so
// every cast, every pair and the play stay bit for bit as they were. Main thread only; a callback
// may cast again from inside a cast.
class Broadphase final : public btDbvtBroadphase {
public:
    Broadphase();
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    // Bullet's own steps for a moved box, its pass over the trees for the new pairs excepted.
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    template <bool NegativeX, bool NegativeY, bool NegativeZ>
    void Walk(const btVector3& from, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
              const btVector3& aabbMax);
    // Tells the pair cache of every leaf of `tree` whose box overlaps `leaf`'s.
    void MeetLeaf(const btDbvt& tree, const btDbvtNode* leaf);

    // Nodes still to look at: those of this cast from `m_top` down, those of the casts around it below.
    std::vector<const btDbvtNode*> m_stack;
    std::size_t m_top = 0;
    std::vector<const btDbvtNode*> m_meetStack;  // scratch of MeetLeaf
};

}  // namespace engine
