#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace engine {

// Meets a capsule and a box directly: the closest points of the capsule's spine and the box give
// the deepest contact, and each end of the spine within reach of the box gives one more, so that a
// capsule lying on a box rests on both ends from its first touch. Bullet's default, its general
// convex search, costs several times as much and finds one point a step. A spine that reaches into
// the box (the capsule sunk deeper than its radius) is left to that general search, which alone
// knows the way out. Made by the dispatcher for each touching pair; main thread only.
class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // `swapped` when the box is the pair's first object.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    void SearchDeep(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                    const btDispatcherInfo& dispatchInfo, btManifoldResult* result) const;

    btPersistentManifold* m_manifold = nullptr;
    bool m_ownManifold = false;
    bool m_swapped = false;
};

}  // namespace engine
