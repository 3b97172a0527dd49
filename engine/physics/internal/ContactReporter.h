#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;
class btManifoldPoint;

namespace engine {

class Collider;
class Component;
class GameObject;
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
// only switched off. Only the behaviours that override a callback are called for it; a pair that
// no behaviour on either side hears keeps no contact points, and when its two sides are asleep or
// static it is not delivered at all until it ends (a behaviour added to it hears it go on from
// the next step).
class ContactReporter {
public:
    // Its buffers start with room for the busiest play, so that no step grows one.
    ContactReporter();
    // Before each step. What the behaviours on a collider's side hear changes only with the
    // scene's structure (a component attached or destroyed, a reparent: HierarchyVersion), which
    // nothing moves during a step before its delivery.
    void BeginStep();
    void Collect(btDispatcher& dispatcher);
    // A pair that a swept mover met between two step poses, at `fraction` (0 to 1) of its way;
    // `point` and `normal` (pointing from `second` toward `first`) are where it met.
    void AddCrossing(const ColliderEntry& first, const ColliderEntry& second, const Vector3& point,
                     const Vector3& normal, float fraction);
    // `destroyMark` is the world's destroy count before the first callback (see
    // World::destroyRequests).
    void Deliver(std::uint64_t destroyMark);
    // Whether no behaviour on the collider's side hears contacts of that kind (a trigger's or a
    // collision's), worked out once a step.
    bool Deaf(const ColliderEntry& entry, bool trigger) const;

private:
    enum class Phase { Enter, Stay, Exit };
    // One touching pair of a step; its points are a run of that step's point list. Plain data,
    // cheap to collect and sort: the references that outlive the step are its Sides.
    struct Touch {
        int idA = 0;
        int idB = 0;
        bool trigger = false;
        // Live from the step's collection until its delivery begins, when the references are taken.
        Collider* colliderA = nullptr;
        Collider* colliderB = nullptr;
        Vector3 velocityA{0.0f};
        Vector3 velocityB{0.0f};
        std::size_t firstPoint = 0;  // as seen from a
        std::size_t pointCount = 0;
        float along = 1.0f;  // where a swept mover met the pair on its way; 1 when it did not
        std::size_t order = 0;  // when it was found in its step, so that sorting keeps it stable
        // Nobody hears it and both sides are asleep or static: it goes on unchanged, told to nobody.
        bool dormant = false;
        // No behaviour on either side heard it when it was collected (it keeps no points).
        bool unheard = true;
        bool SamePair(const Touch& other) const {
            return idA == other.idA && idB == other.idB && trigger == other.trigger;
        }
        bool operator<(const Touch& other) const;
        bool FoundBefore(const Touch& other) const;
    };
    // The colliders of a touch, held from its step's delivery to the next step's, when it may end.
    struct Sides {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    // A step's touching pairs and their points, and once it is delivered each pair's Sides. Kept
    // from step to step so that steady play reuses their storage.
    struct Touches {
        std::vector<Touch> pairs;
        std::vector<Sides> sides;  // of pairs[i], from FindChanges on
        std::vector<ContactPoint> points;
        void clear() {
            pairs.clear();
            sides.clear();
            points.clear();
        }
        void reserve(std::size_t pairCount, std::size_t pointCount) {
            pairs.reserve(pairCount);
            sides.reserve(pairCount);
            points.reserve(pointCount);
        }
    };
    struct Side {
        Collider* receiver = nullptr;
        Collider* other = nullptr;
        bool receiverIsA = true;
    };

    void AddManifold(const btPersistentManifold& manifold);
    bool AddPoint(const ColliderEntry& first, const ColliderEntry& second, const btManifoldPoint& point, bool resting);
    void AddTouch(const ColliderEntry& first, const ColliderEntry& second, bool trigger, const ContactPoint* contact,
                  float along, bool dormant);
    bool Unheard(const ColliderEntry& first, const ColliderEntry& second, bool trigger) const;
    void LearnDeafness(const ColliderEntry& entry) const;
    static void AppendOrMerge(Touches& touches, Touch&& touch, const ContactPoint* points);
    void MergeSamePairs();

    struct Change {
        std::size_t index;  // of the touch among its step's pairs (the step before's for Exit)
        float along;        // the touch's, 1 for Exit
        Phase phase;
        std::size_t order;
    };
    void FindChanges();
    bool SamePairsAsBefore() const;
    void GoOn();
    // The pairs that began, went on and ended, by the two steps' pairs in instance id order.
    void MatchPairs();
    void TakeSides(const Touch& touch, Sides* before);
    void DeliverPair(const Touch& touch, const Sides& sides, Phase phase);
    bool Due(const Collider* receiver, const Collider* other, Phase phase) const;
    void DeliverSide(const Side& side, const Touch& touch, Phase phase);
    void FillCollision(const Side& side, const Touch& touch, Phase phase);
    static std::array<GameObject*, 2> Receivers(Collider& receiver);
    static std::uint8_t HeardBy(const std::array<GameObject*, 2>& targets);  // ContactCallback bits
    static bool AnyHears(const std::array<GameObject*, 2>& targets, ContactCallback callback);
    static ContactCallback CallbackOf(bool trigger, Phase phase);
    static void Call(Component& component, Phase phase, Collider& other);
    static void Call(Component& component, Phase phase, const Collision& collision);

    Touches m_previous;
    Touches m_current;
    Touches m_merged;  // scratch of MergeSamePairs
    std::vector<Change> m_changes;
    Collision m_collision;  // what the collision callbacks of one side receive
    std::uint64_t m_destroyMark = 0;
    std::uint64_t m_hierarchy = 0;  // HierarchyVersion at BeginStep
};

}  // namespace engine
