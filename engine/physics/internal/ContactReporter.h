#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;
class btManifoldPoint;

namespace engine {

class Collider;
class Component;
class GameObject;
class PhysicsWorld;
struct ColliderEntry;

// Turns Bullet's contact manifolds, and the crossings that swept movers found, into
// Enter/Stay/Exit callbacks: after each step it compares the touching collider pairs with those
// of the step before and calls both sides, pair by pair: first the pairs a swept mover met on its
// way, in the order it met them, then the others in order of the colliders' instance ids.
// Destruction requested inside a callback waits until the step's callbacks are all delivered:
// both sides of a contact and every trigger partner hear the step even when one of them
// destroyed itself, while an object destroyed before the step's delivery gets nothing. A
// collider switched off or deactivated during the delivery gets nothing more; a pair whose
// collider went away reports Exit to the side that is still there once, when the collider was
// only switched off.
class ContactReporter {
public:
    void Collect(btDispatcher& dispatcher, const PhysicsWorld& world);
    // A pair that a swept mover met between two step poses, at `fraction` (0 to 1) of its way;
    // `point` and `normal` (pointing from `second` toward `first`) are where it met.
    void AddCrossing(const ColliderEntry& first, const ColliderEntry& second, const Vector3& point,
                     const Vector3& normal, float fraction);
    // `destroyMark` is the world's destroy count before the first callback (see
    // World::destroyRequests).
    void Deliver(std::uint64_t destroyMark);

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
        float along = 1.0f;  // where a swept mover met the pair on its way; 1 when it did not
        bool SamePair(const Touch& other) const {
            return idA == other.idA && idB == other.idB && trigger == other.trigger;
        }
        bool operator<(const Touch& other) const;
    };
    struct Side {
        Collider* receiver = nullptr;
        Collider* other = nullptr;
        bool receiverIsA = true;
    };

    void AddManifold(const btPersistentManifold& manifold, const PhysicsWorld& world);
    void AddPoint(const ColliderEntry& first, const ColliderEntry& second, const btManifoldPoint& point);
    void AddTouch(const ColliderEntry& first, const ColliderEntry& second, bool trigger, ContactPoint contact,
                  float along);
    static void AppendOrMerge(std::vector<Touch>& touches, Touch&& touch);
    void MergeSamePairs();

    struct Change {
        const Touch* touch;
        Phase phase;
    };
    std::vector<Change> Changes(const std::vector<Touch>& previous) const;
    void DeliverPair(const Touch& touch, Phase phase) const;
    bool Due(const Collider* receiver, const Collider* other, Phase phase) const;
    void DeliverSide(const Side& side, const Touch& touch, Phase phase) const;
    static Collision CollisionFor(const Side& side, const Touch& touch, Phase phase);
    static std::array<GameObject*, 2> Receivers(Collider& receiver);
    static void Call(Component& component, Phase phase, Collider& other);
    static void Call(Component& component, Phase phase, const Collision& collision);

    std::vector<Touch> m_previous;
    std::vector<Touch> m_current;
    std::uint64_t m_destroyMark = 0;
};

}  // namespace engine
