#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class Collider;
class PhysicsWorld;

// Turns Bullet's contact manifolds into Enter/Stay/Exit callbacks: after each step it compares
// the touching collider pairs with those of the step before and calls both sides, pair by pair
// in order of the colliders' instance ids. A collider switched off, destroyed or deactivated
// during the delivery gets nothing more; a pair whose collider went away reports Exit to the
// side that is still there once, when the collider was only switched off.
class ContactReporter {
public:
    void Collect(btDispatcher& dispatcher, const PhysicsWorld& world);
    void Deliver();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Touch {
        int idA = 0;
        int idB = 0;
        bool trigger = false;
        Ref<Collider> a;
        Ref<Collider> b;
        Vector3 velocityA{0.0f};
        Vector3 velocityB{0.0f};
        std::vector<ContactPoint> points;  // as seen from a
        bool SamePair(const Touch& other) const {
            return idA == other.idA && idB == other.idB && trigger == other.trigger;
        }
        bool operator<(const Touch& other) const;
    };

    void DeliverPair(const Touch& touch, Phase phase);
    static void DeliverSide(Collider& receiver, Collider& other, const Touch& touch, bool receiverIsA, Phase phase);

    std::vector<Touch> m_previous;
    std::vector<Touch> m_current;
};

}  // namespace engine
