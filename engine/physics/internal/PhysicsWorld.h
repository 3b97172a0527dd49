#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector.h"
#include "engine/physics/internal/ContactReporter.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btTransform;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
class World;
struct BodyEntry;
struct BulletOwner;
struct ColliderEntry;

// The running world's simulation on Bullet. Each fixed step it sends moved static and kinematic
// poses to Bullet, steps it once by the fixed step, writes dynamic poses back to their
// transforms and then reports contacts and triggers. A kinematic body moved by MovePosition
// further than its own size in a step is swept from its last pose to the new one, so that it
// meets every trigger and collider on its way once (Enter, then Exit the step after) instead
// of passing between two poses. A pair of objects that nothing pushes apart (no dynamic body)
// and that nobody hears is not searched for contact points. Colliders and bodies register themselves;
// game code uses Physics, Rigidbody and the colliders rather than this class. Main thread only.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& owner);
    ~PhysicsWorld() override;

    void OnFixedStep() override;
    void OnSceneLoaded(int buildIndex) override;

    Vector3 gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const;

    // Registration, called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);

    // Builds what changed and sends moved transforms to Bullet (queries call it first); nothing
    // when no transform, layer, collider or body changed since it last did.
    void SyncTransforms();
    // Makes sure the body exists in Bullet with its current settings; the caller is about to read
    // or change it.
    void PrepareBody(Rigidbody& body);
    // A body setting that the next SyncTransforms applies changed.
    void BodyTouched() { m_bodiesTouched = true; }
    // Whether a pair of Bullet objects needs no contact points this step: neither is a dynamic
    // body and no behaviour on either side hears the pair's kind of contact.
    bool Unheard(const btCollisionObject& a, const btCollisionObject& b) const;
    btDiscreteDynamicsWorld& bulletWorld() { return *m_world; }

private:
    void Prepare();
    void BuildCollider(ColliderEntry& entry);
    void BuildBody(BodyEntry& entry);
    void DetachCollider(ColliderEntry& entry);
    void DetachBody(BodyEntry& entry);
    void WakeTouching(const btCollisionObject& object);
    void DetachCollidersUnder(const Rigidbody& body);
    void MarkScaleChanges();
    void SyncStatics();
    void SyncStatic(ColliderEntry& entry);
    void SyncBodies(bool takeMoveTargets);
    // `version` is the transform's poseVersion, just read.
    void SyncBody(BodyEntry& entry, std::uint64_t version, bool takeMoveTargets);
    void WriteBackBodies();
    void WriteBack(BodyEntry& entry);
    void SweepMovers();
    void SweepBody(const BodyEntry& entry, const btTransform& from, const btTransform& to);
    void RefreshAllPairs();
    void ApplyBodySettings(BodyEntry& entry);
    static bool Pushed(const BulletOwner& owner);
    static bool IsTriggerOwner(const BulletOwner& owner);
    bool DeafOwner(const BulletOwner& owner, bool trigger) const;

    World& m_owner;
    std::unique_ptr<btCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btConstraintSolver> m_solver;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    // In registration order, so Bullet sees objects in the same order on every run.
    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;
    std::vector<std::unique_ptr<BodyEntry>> m_bodies;
    std::unordered_map<const Collider*, ColliderEntry*> m_colliderIndex;
    std::unordered_map<const Rigidbody*, BodyEntry*> m_bodyIndex;
    // Of removed colliders and bodies, kept for the next ones (see AddCollider).
    std::vector<std::unique_ptr<ColliderEntry>> m_spareColliders;
    std::vector<std::unique_ptr<BodyEntry>> m_spareBodies;
    std::vector<decltype(m_colliderIndex)::node_type> m_spareColliderNodes;
    std::vector<decltype(m_bodyIndex)::node_type> m_spareBodyNodes;
    bool m_dirty = false;
    bool m_pairsStale = false;
    bool m_bodiesTouched = false;     // a body was read or changed since SyncTransforms last ran
    bool m_staticsMoved = false;      // MarkScaleChanges found a static or follower object moved
    std::vector<BodyEntry*> m_movers;  // the kinematic bodies SweepMovers sweeps this step
    std::uint64_t m_syncedPoses = 0;  // the PoseVersion SyncTransforms last ran at
    float m_dragStep = 0.0f;

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    bool m_queriesHitTriggers = true;
    std::bitset<32 * 32> m_ignoredLayers;
    ContactReporter m_contacts;
};

}  // namespace engine
