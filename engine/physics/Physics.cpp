/*
 * Answers ray, ball-sweep and overlap queries against the current world's Bullet scene and passes
 * physics settings on to it. Each query brings the scene up to date with the transforms, builds a
 * filter for layers and triggers, and lets a collector gather the colliders that pass. Casts
 * gather candidates with a fraction of the cast length, which are then ordered or reduced to the
 * nearest and turned into hits; overlaps gather entries, sorted and stripped of repeats. Filter,
 * collector and probe shape live on the caller's stack and refer to one another, so they must all
 * last until the Bullet call returns.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEntries.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/SweepRay.h"

namespace engine {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

// Long enough for any scene; keeps Bullet's sums finite for "unlimited" casts.
constexpr float kLongestCast = 100000.0f;

// Queries fetch the world through here so that a transform moved earlier in the same frame is
// already seen at its new pose. The settings functions skip the sync because they read no poses.
PhysicsWorld& Synced() {
    PhysicsWorld& world = World::Current().GetSystem<PhysicsWorld>();
    world.SyncTransforms();
    return world;
}

// A cheap test on the whole Bullet object before its shape is examined. Layer and trigger tests
// have to wait for Accept, because the collider is known only once the child index of the hit is.
bool HasShape(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const BulletOwner*>(object->getUserPointer());
    return owner && owner->collides;
}

// UseGlobal is resolved once, at construction, so one query applies the same trigger rule to all
// its hits. The collectors keep a reference to the filter, which must outlive them.
struct QueryFilter {
    QueryFilter(const PhysicsWorld& world, int layerMask, QueryTriggerInteraction triggers)
        : world(world),
          mask(static_cast<unsigned>(layerMask)),
          hitTriggers(triggers == QueryTriggerInteraction::UseGlobal ? world.queriesHitTriggers()
                                                                      : triggers == QueryTriggerInteraction::Collide) {}

    // Maps a hit child shape back to its collider entry, or gives null when the query should not
    // see it. Collectors treat null as no hit at all.
    const ColliderEntry* Accept(const btCollisionObject* object, int childIndex) const {
        const ColliderEntry* entry = EntryOf(*object, childIndex);
        if (!entry) return nullptr;
        const Collider& collider = *entry->collider;
        const int layer = collider.gameObject().layer();
        // The range test comes before the shift, which is undefined for negative counts or for 32
        // and above. With DefaultRaycastLayers, layer 2 is refused because bit 4 is clear in the
        // mask, while layer 0 passes.
        if (layer < 0 || layer >= 32 || !(mask & (1u << layer))) return nullptr;
        if (collider.isTrigger() && !hitTriggers) return nullptr;
        return entry;
    }

    const PhysicsWorld& world;
    unsigned mask;
    bool hitTriggers;
};

// A hit before it becomes public. `fraction` runs from 0 at the start of the cast to 1 at its end,
// so it means a distance only together with the length used for that cast.
struct Candidate {
    const ColliderEntry* entry;
    float fraction;
    Vector3 point;
    Vector3 normal;
};

// For a compound shape Bullet passes the child number in the triangle index field. A hit without
// shape info counts as child 0.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : 0; }

// Collects ray hits that pass the filter. The value returned from addSingleResult becomes the
// limit beyond which Bullet drops further hits, so returning the old limit ignores a hit without
// shortening the ray.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const QueryFilter& filter, const Vector3& from, const Vector3& to, bool nearestOnly)
        : filter(filter), from(from), to(to), nearestOnly(nearestOnly) {
        // Makes Bullet skip mesh triangles met from behind, which gives meshes their one-sided
        // behaviour for rays.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return HasShape(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ColliderEntry* entry = filter.Accept(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        // A ray that starts inside a collider does not report it.
        if (!entry || entry->collider->ClosestPoint(from) == from) return m_closestHitFraction;
        // Bullet may report the normal in the object's own frame; the basis then turns it into
        // world space. Only the rotation applies, as a normal has no position.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const float fraction = result.m_hitFraction;
        hits.push_back({entry, fraction, from + (to - from) * fraction, glm::normalize(ToGlm(normal))});
        m_collisionObject = result.m_collisionObject;
        // Shortening the ray spares work on anything farther: after a hit at 0.25 of a 100 unit
        // ray, only the first 25 units still matter. When all hits are wanted, the limit stays at
        // its start value so that farther ones are reported too.
        if (nearestOnly) m_closestHitFraction = fraction;
        return m_closestHitFraction;
    }
    const QueryFilter& filter;
    Vector3 from, to;
    bool nearestOnly;
    std::vector<Candidate> hits;
};

// Collects hits of a swept ball. It shortens the sweep after each accepted hit, since its caller
// wants just the nearest; a refused collider leaves the limit alone and cannot hide one behind it.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const QueryFilter& filter, const Vector3& from, float radius)
        : filter(filter), from(from), radius(radius) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return HasShape(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ColliderEntry* entry = filter.Accept(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        // A ball that already touches a collider where it starts does not report it.
        if (!entry || glm::distance(entry->collider->ClosestPoint(from), from) < radius) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Unlike the normal, the hit point needs no transform: Bullet gives it in world space in
        // spite of the field's name.
        hits.push_back({entry, result.m_hitFraction, ToGlm(result.m_hitPointLocal), glm::normalize(ToGlm(normal))});
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }
    const QueryFilter& filter;
    Vector3 from;
    float radius;
    std::vector<Candidate> hits;
};

// Gathers the entries that touch a probe object. One collider may be added several times, once per
// contact point, so the caller has to remove repeats.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    // `found` is cleared first; the caller keeps its storage from one query to the next.
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe, std::vector<const ColliderEntry*>& found)
        : filter(filter), probe(probe), found(found) {
        found.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return HasShape(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Bullet can also report pairs that are near but still apart, with a positive distance.
        // Zero counts as touching.
        if (point.getDistance() > 0.0f) return 0;
        // The probe may come as either side of the pair, so the other object and its child index
        // must be picked from the same, opposite side.
        const bool probeFirst = first->getCollisionObject() == &probe;
        const btCollisionObject* other = probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        if (const ColliderEntry* entry = filter.Accept(other, probeFirst ? secondIndex : firstIndex)) {
            found.push_back(entry);
        }
        return 0;
    }
    const QueryFilter& filter;
    const btCollisionObject& probe;
    std::vector<const ColliderEntry*>& found;
};

// Bullet's sweep of a ball that does not turn, driven straight through the broadphase: the same
// candidates, in the same order, each tested by the same call. Bullet's own sweep first bounds the
// turning of the shape on its way, which for a ball that keeps its rotation leaves its own bounds.
class BallSweep final : public btBroadphaseRayCallback {
public:
    BallSweep(const btSphereShape& ball, const btVector3& from, const btVector3& to,
              btCollisionWorld::ConvexResultCallback& result)
        : m_ball(ball),
          m_from(btQuaternion::getIdentity(), from),
          m_to(btQuaternion::getIdentity(), to),
          m_result(result) {
        // The broadphase reads the direction data held in its ray callback, so the aim must be set
        // before Run.
        AimAlong(*this, from, to);
    }

    // Sends the centre's path through the broadphase, widened by the ball's box around the origin.
    // Without the box, objects that the ball only grazes would be missed. Each object found comes
    // back through process.
    void Run(btBroadphaseInterface& broadphase) {
        btVector3 min, max;
        m_ball.getAabb(btTransform::getIdentity(), min, max);
        broadphase.rayTest(m_from.getOrigin(), m_to.getOrigin(), *this, min, max);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at fraction 0, so the remaining candidates are not
        // tested.
        if (m_result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (m_result.needsCollision(object->getBroadphaseHandle())) {
            // The hit reaches the collector through m_result, which also holds the current limit;
            // later objects are therefore tested against the shortened sweep. The final 0 is the
            // penetration allowed.
            btCollisionWorld::objectQuerySingle(&m_ball, m_from, m_to, object, object->getCollisionShape(),
                                                object->getWorldTransform(), m_result, 0);
        }
        return true;
    }

private:
    const btSphereShape& m_ball;
    btTransform m_from;
    btTransform m_to;
    btCollisionWorld::ConvexResultCallback& m_result;
};

// `length` must be the clamped length the cast really used: a fraction of 0.25 over 40 units gives
// a distance of 10. For a collider with a rigidbody the transform is the body's, which may belong
// to another object than the collider.
RaycastHit ToHit(const Candidate& candidate, float length) {
    RaycastHit hit;
    hit.point = candidate.point;
    hit.normal = candidate.normal;
    hit.distance = candidate.fraction * length;
    hit.collider = candidate.entry->collider;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
    return hit;
}

// The list is in the order Bullet found the hits, so the last one is not relied on to be the
// nearest. The result points into `hits` and is valid only while that vector lives unchanged.
const Candidate* Nearest(const std::vector<Candidate>& hits) {
    const auto nearest = std::min_element(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
        return a.fraction < b.fraction;
    });
    return nearest == hits.end() ? nullptr : &*nearest;
}

// The cast's length, or 0 when it cannot hit anything.
float CastLength(const Vector3& direction, float maxDistance) {
    // Written as a negated comparison so that a NaN distance is refused too. The length test keeps
    // callers from normalizing a zero vector. An infinite distance becomes 100000.
    if (!(maxDistance > 0.0f) || glm::length(direction) < 1e-6f) return 0.0f;
    return std::min(maxDistance, kLongestCast);
}

// Needs a positive length and a non-zero direction, which callers make sure of through CastLength.
// The returned entries belong to the physics world, so they should be used before it changes.
std::vector<Candidate> CastRay(const Vector3& origin, const Vector3& direction, float length, int layerMask,
                               QueryTriggerInteraction triggers, bool nearestOnly) {
    PhysicsWorld& world = Synced();
    const QueryFilter filter(world, layerMask, triggers);
    const Vector3 to = origin + glm::normalize(direction) * length;
    RayCollector collector(filter, origin, to, nearestOnly);
    world.bulletWorld().rayTest(ToBt(origin), ToBt(to), collector);
    // A member of a local is not moved on return by itself; without std::move the vector would be
    // copied.
    return std::move(collector.hits);
}

}  // namespace

Vector3 Physics::gravity() { return World::Current().GetSystem<PhysicsWorld>().gravity(); }

void Physics::SetGravity(const Vector3& gravity) { World::Current().GetSystem<PhysicsWorld>().SetGravity(gravity); }

bool Physics::queriesHitTriggers() { return World::Current().GetSystem<PhysicsWorld>().queriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool hit) { World::Current().GetSystem<PhysicsWorld>().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World::Current().GetSystem<PhysicsWorld>().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World::Current().GetSystem<PhysicsWorld>().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::Simulate() { World::Current().GetSystem<PhysicsWorld>().OnFixedStep(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    const float length = CastLength(direction, maxDistance);
    if (length == 0.0f) return false;
    const std::vector<Candidate> hits = CastRay(origin, direction, length, layerMask, triggers, true);
    const Candidate* nearest = Nearest(hits);
    // On a miss `hit` keeps whatever the caller had in it.
    if (nearest) hit = ToHit(*nearest, length);
    return nearest != nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    const float length = CastLength(direction, maxDistance);
    if (length == 0.0f) return {};
    std::vector<Candidate> hits = CastRay(origin, direction, length, layerMask, triggers, false);
    // Equal fractions are ordered by instance id, so the result does not depend on the order in
    // which Bullet visits objects.
    std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->instanceId < b.entry->instanceId;
    });
    std::vector<RaycastHit> result;
    std::vector<const ColliderEntry*> seen;
    for (const Candidate& candidate : hits) {
        // The list is already sorted, so the first hit of a collider is its nearest: hits at 0.2
        // and 0.7 on one mesh leave just the one at 0.2.
        if (std::find(seen.begin(), seen.end(), candidate.entry) != seen.end()) continue;
        seen.push_back(candidate.entry);
        result.push_back(ToHit(candidate, length));
    }
    return result;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const float length = CastLength(direction, maxDistance);
    if (length == 0.0f) return false;
    PhysicsWorld& world = Synced();
    const QueryFilter filter(world, layerMask, triggers);
    const Vector3 to = origin + glm::normalize(direction) * length;
    // A negative radius is swept as a ball of size zero, in effect a point.
    btSphereShape sphere(std::max(radius, 0.0f));
    SweepCollector collector(filter, origin, radius);
    BallSweep sweep(sphere, ToBt(origin), ToBt(to), collector);
    sweep.Run(*world.bulletWorld().getBroadphase());
    const Candidate* nearest = Nearest(collector.hits);
    if (nearest) hit = ToHit(*nearest, length);
    return nearest != nullptr;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    OverlapSphere(position, radius, result, layerMask, triggers);
    return result;
}

void Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& out, int layerMask,
                            QueryTriggerInteraction triggers) {
    PhysicsWorld& world = Synced();
    const QueryFilter filter(world, layerMask, triggers);
    btSphereShape sphere(std::max(radius, 0.0f));
    // A temporary object that is never added to the world, so other queries and the simulation do
    // not meet it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    // Main thread only, and not re-entered: the contact test calls no game code. Room for a crowded
    // spot from the first query on.
    static std::vector<const ColliderEntry*> found = [] {
        std::vector<const ColliderEntry*> room;
        room.reserve(64);
        return room;
    }();
    OverlapCollector collector(filter, probe, found);
    world.bulletWorld().contactTest(&probe, collector);
    // Sorting by id puts repeats of an entry side by side, as std::unique needs: ids 7, 3, 7
    // become 3, 7, 7 and then 3, 7.
    std::sort(found.begin(), found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->instanceId < b->instanceId; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // Clearing keeps the capacity, so a reused vector stops allocating once it is large enough.
    out.clear();
    for (const ColliderEntry* entry : found) out.push_back(entry->collider);
}

}  // namespace engine
