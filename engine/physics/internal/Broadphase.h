#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <cstddef>
#include <vector>

namespace engine {

// Bullet's tree broadphase with a leaner walk for rays and swept shapes (every fast ball sweeps
// twice a step): the same leaves, met in the same order, by the same float sums as Bullet's own
// walk, so every cast and the play stay bit for bit as they were. Main thread only; a callback
// may cast again from inside a cast.
class Broadphase final : public btDbvtBroadphase {
public:
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;

private:
    template <bool NegativeX, bool NegativeY, bool NegativeZ>
    void Walk(const btVector3& from, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
              const btVector3& aabbMax);

    // Nodes still to look at: those of this cast from `m_top` down, those of the casts around it below.
    std::vector<const btDbvtNode*> m_stack;
    std::size_t m_top = 0;
};

}  // namespace engine
