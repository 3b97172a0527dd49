#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include "engine/core/GameObject.h"
#include "engine/core/PoseVersion.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Broadphase.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CapsuleBoxAlgorithm.h"
#include "engine/physics/internal/PhysicsEntries.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/physics/internal/SphereSweep.h"
#include "engine/physics/internal/SweepRay.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

const BulletOwner* OwnerOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<const BulletOwner*>(object->getUserPointer());
}

// Decides which Bullet objects may meet: the layer matrix, and never two objects without a
// body (static scenery against static scenery reports nothing).
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& world) : world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const BulletOwner* a = OwnerOf(proxy0);
        const BulletOwner* b = OwnerOf(proxy1);
        if (!a || !b) return true;
        return a->collides && b->collides && (a->hasBody || b->hasBody) &&
               (a->bodyKey == nullptr || a->bodyKey != b->bodyKey) && world.LayersCollide(a->layer, b->layer);
    }
    const PhysicsWorld& world;
};

// Skips Bullet's search for contact points between two objects that nothing pushes apart (no
// dynamic body among them) and that nobody hears: the reporter would keep no points of theirs.
class QuietDispatcher final : public btCollisionDispatcher {
public:
    QuietDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
        : btCollisionDispatcher(configuration), m_world(world) {
        setNearCallback(&NearCallback);
        // Bullet's default meets a ball and a box by its general convex search (GJK, both shapes
        // rounded by their margins); its test for the pair finds the closest point of the box
        // directly, exactly, at a fraction of the cost; a capsule and a box likewise meet by a test
        // of their own (CapsuleBoxAlgorithm).
        m_boxSphere.m_swapped = true;
        registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &m_sphereBox);
        registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &m_boxSphere);
        registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &m_capsuleBox);
        registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &m_boxCapsule);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto& self = static_cast<QuietDispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // Bullet searches no pair whose two sides are asleep or static, and keeps its points.
        if (!a->isActive() && !b->isActive()) return;
        if (!self.m_world.Unheard(*a, *b)) {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // Points found before the pair fell quiet would otherwise be reported as still touching.
        if (!pair.m_algorithm) return;
        self.m_manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(self.m_manifolds);
        for (int i = 0; i < self.m_manifolds.size(); ++i) self.m_manifolds[i]->clearManifold();
    }

    const PhysicsWorld& m_world;
    btManifoldArray m_manifolds;
    btSphereBoxCollisionAlgorithm::CreateFunc m_sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc m_boxSphere;
    CapsuleBoxAlgorithm::CreateFunc m_capsuleBox{false};
    CapsuleBoxAlgorithm::CreateFunc m_boxCapsule{true};
};

// A fast body's sphere swept along its way, as Bullet sweeps it: it meets the objects the pair
// rules let it meet that push back, each by Bullet's own test, and keeps the nearest that it moves
// into by more than the allowed penetration.
class SweptSphere final : public btBroadphaseRayCallback {
public:
    struct Hit {
        const btCollisionObject* object = nullptr;
        btScalar fraction = 1;  // of the way
        btVector3 normal{0, 0, 0};  // from the object toward the body
    };

    // `filter` is the pair cache's (none: every pair the groups allow).
    SweptSphere(btRigidBody& body, const btVector3& to, const btOverlapFilterCallback* filter, btDispatcher& dispatcher,
                btScalar allowedPenetration)
        : m_sphere(body.getCcdSweptSphereRadius()),
          m_from(body.getWorldTransform()),
          m_to(body.getWorldTransform().getBasis(), to),
          m_result(body, m_from.getOrigin(), to, filter, dispatcher, allowedPenetration) {
        AimAlong(*this, m_from.getOrigin(), to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (m_result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!m_result.needsCollision(object->getBroadphaseHandle())) return true;
        switch (object->getCollisionShape()->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: MeetBox(*object); break;
            case SPHERE_SHAPE_PROXYTYPE: MeetBall(*object); break;
            case CAPSULE_SHAPE_PROXYTYPE: MeetCapsule(*object); break;
            default:
                btCollisionWorld::objectQuerySingle(&m_sphere, m_from, m_to, object, object->getCollisionShape(),
                                                    object->getWorldTransform(), m_result, 0);
                break;
        }
        return true;
    }

    Hit hit() const {
        if (!m_result.hasHit() || !(m_result.m_closestHitFraction < 1)) return {};
        return {m_result.m_hitCollisionObject, m_result.m_closestHitFraction, m_result.m_hitNormalWorld};
    }

private:
    // Bullet's general sweep stops within a millimetre of the touch; a box, a ball and a capsule
    // are met exactly there.
    static constexpr btScalar kSweepTolerance = 0.001f;

    btScalar Reach() const { return m_sphere.getRadius() + kSweepTolerance; }
    btVector3 Way() const { return m_to.getOrigin() - m_from.getOrigin(); }

    void MeetBox(btCollisionObject& object) {
        const btTransform& pose = object.getWorldTransform();
        const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
        const btVector3 from = pose.invXform(m_from.getOrigin());
        const btVector3 way = pose.invXform(m_to.getOrigin()) - from;
        const SphereTouch touch = SweepSphereAtBox(from, way, Reach(), box.getHalfExtentsWithMargin());
        Keep(object, touch.touches, touch.fraction, pose.getBasis() * touch.normal, pose * touch.onShape);
    }

    void MeetBall(btCollisionObject& object) {
        const btVector3& centre = object.getWorldTransform().getOrigin();
        const btScalar radius = static_cast<const btSphereShape&>(*object.getCollisionShape()).getRadius();
        Keep(object, SweepSphereAtRod(m_from.getOrigin(), Way(), Reach(), centre, centre, radius));
    }

    void MeetCapsule(btCollisionObject& object) {
        const btTransform& pose = object.getWorldTransform();
        const auto& capsule = static_cast<const btCapsuleShape&>(*object.getCollisionShape());
        const btVector3 spine = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        Keep(object, SweepSphereAtRod(m_from.getOrigin(), Way(), Reach(), pose.getOrigin() - spine,
                                      pose.getOrigin() + spine, capsule.getRadius()));
    }

    void Keep(btCollisionObject& object, const SphereTouch& touch) {
        Keep(object, touch.touches, touch.fraction, touch.normal, touch.onShape);
    }

    // As Bullet hands its own sweep's touch on: the nearest so far only.
    void Keep(btCollisionObject& object, bool touches, btScalar fraction, const btVector3& normal,
              const btVector3& onShape) {
        if (!touches || !(fraction < m_result.m_closestHitFraction)) return;
        btCollisionWorld::LocalConvexResult result(&object, nullptr, normal, onShape, fraction);
        m_result.addSingleResult(result, true);
    }

    struct Nearest final : btCollisionWorld::ClosestConvexResultCallback {
        Nearest(btRigidBody& me, const btVector3& from, const btVector3& to, const btOverlapFilterCallback* filter,
                btDispatcher& dispatcher, btScalar allowedPenetration)
            : ClosestConvexResultCallback(from, to),
              me(me),
              filter(filter),
              dispatcher(dispatcher),
              allowedPenetration(allowedPenetration) {
            m_collisionFilterGroup = me.getBroadphaseProxy()->m_collisionFilterGroup;
            m_collisionFilterMask = me.getBroadphaseProxy()->m_collisionFilterMask;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (proxy->m_clientObject == &me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
            if (filter && !filter->needBroadphaseCollision(proxy, me.getBroadphaseHandle())) return false;
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return dispatcher.needsCollision(&me, other) && dispatcher.needsResponse(&me, other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            if (result.m_hitCollisionObject == &me || !result.m_hitCollisionObject->hasContactResponse()) return 1;
            // Moving away from it, or into it by less than the allowed penetration.
            if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        btRigidBody& me;
        const btOverlapFilterCallback* filter;
        btDispatcher& dispatcher;
        btScalar allowedPenetration;
    };

    btSphereShape m_sphere;
    btTransform m_from;
    btTransform m_to;
    Nearest m_result;
};

// Bullet keeps the predictive contacts of fast bodies among the dispatcher's manifolds until it
// starts the next step, where it drops them unread; dropped once reported, they cannot name a
// body removed between two steps.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    // `bodies` are the layer's body entries, every rigid body of the world among them.
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const std::vector<std::unique_ptr<BodyEntry>>& bodies)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), m_bodies(bodies) {
        m_awake.reserve(kAwakeRoom);
    }
    void DropPredictiveContacts() {
        // Most steps keep none, and Bullet's release would only time itself.
        if (m_predictiveManifolds.size() > 0) releasePredictiveContacts();
    }

protected:
    // Bullet refreshes the bounds of every awake object each step, kinematic bodies and the
    // triggers that follow bodies included, though most of them stand still from one step to the
    // next. The layer refreshes a static or kinematic object's bounds itself whenever it moves
    // one; left alone, one that rests moves to the broadphase's tree of resting objects, out of
    // the way of every moving body's pair search and sweep. The awake dynamic bodies are found
    // among the few dynamic ones and refreshed in the order of the world's objects, as a walk of
    // them all would: the broadphase meets new pairs in that order.
    void updateAabbs() override {
        m_awake.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive() && !body->isStaticOrKinematicObject()) m_awake.push_back(body);
        }
        std::ranges::sort(m_awake, {}, &btCollisionObject::getWorldArrayIndex);
        for (btRigidBody* body : m_awake) {
            if (body->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                RefreshBallBounds(*body);
            } else {
                updateSingleAabb(body);
            }
        }
    }

    // No body of the layer has a motion state: Bullet's walk would find nothing to tell.
    void synchronizeMotionStates() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getMotionState() && body->isActive()) synchronizeSingleMotionState(body);
        }
    }

    // Bullet damps and looks ahead every dynamic body, asleep or not; a sleeping body has no speed
    // to damp and lies where it is, and it is looked ahead again at the first step it is awake.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            Damp(*body, timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

    // Bullet sweeps each fast body twice a step, by a sphere of its swept radius from its pose:
    // once before the solver to place a contact ahead of it at what it would meet, once after to
    // stop it there. Both sweeps are Bullet's own (same candidates, same tests, same contacts),
    // driven here without Bullet's set-up for turning shapes that a sphere does not need. A body
    // that met nothing on its first sweep and that no contact or joint touched in between is
    // moved by the solver by nothing but its forces: gravity bends its way by a few millimetres,
    // well inside the contact its shape finds there at the next step, so the second sweep would
    // meet nothing either and is left out.
    void createPredictiveContacts(btScalar timeStep) override {
        DropPredictiveContacts();
        m_clearSweeps.clear();
        ForEachAwakeBody(timeStep, true, [&](btRigidBody& body, const btTransform& predicted) {
            if (!Fast(body, predicted)) return;
            const SweptSphere::Hit hit = Sweep(body, predicted.getOrigin());
            if (hit.object) {
                AddPredictiveContact(body, predicted.getOrigin(), hit);
            } else {
                m_clearSweeps.push_back(&body);
            }
        });
    }

    void integrateTransforms(btScalar timeStep) override {
        const int manifoldCount = m_dispatcher1->getNumManifolds();
        btPersistentManifold* const* manifolds = m_dispatcher1->getInternalManifoldPointer();
        for (int i = 0; i < manifoldCount && !m_clearSweeps.empty(); ++i) {
            if (manifolds[i]->getNumContacts() > 0) Touched(manifolds[i]->getBody0(), manifolds[i]->getBody1());
        }
        for (int i = 0; i < m_constraints.size() && !m_clearSweeps.empty(); ++i) {
            Touched(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
        }
        ForEachAwakeBody(timeStep, false, [&](btRigidBody& body, btTransform& predicted) {
            if (Fast(body, predicted) && std::ranges::find(m_clearSweeps, &body) == m_clearSweeps.end()) {
                const SweptSphere::Hit hit = Sweep(body, predicted.getOrigin());
                if (hit.object) {
                    // Stopped where it would meet what it sweeps into.
                    body.setHitFraction(hit.fraction);
                    body.predictIntegratedTransform(timeStep * hit.fraction, predicted);
                    body.setHitFraction(0);
                }
            }
            body.proceedToTransform(predicted);
        });
        m_clearSweeps.clear();
    }

    // Bullet works out every kinematic body's velocity from its last two poses at each step; most
    // kinematic bodies stand still from one step to the next, and the same two poses over the same
    // step give the same velocity, so it is kept with its poses and worked out again only when
    // they change. Same bodies, same test as Bullet's own loop.
    // The layer's bodies are every rigid body of the world: walking them skips the statics and
    // triggers. Each body's state is its own, so their order does not matter.
    void saveKinematicState(btScalar timeStep) override {
        for (const auto& entry : m_bodies) {
            if (!entry->inWorld) continue;
            btRigidBody& body = *entry->body;
            if (body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject()) {
                SaveKinematicState(body, *entry, timeStep);
            }
        }
    }

private:
    // Calls `visit` with each awake dynamic body and the pose it would reach over the step: the
    // one the look ahead of the step put in its interpolation pose while its speed is unchanged
    // since (`lookedAhead`), or worked out again.
    template <class Visit>
    void ForEachAwakeBody(btScalar timeStep, bool lookedAhead, Visit visit) {
        btTransform predicted;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            body.setHitFraction(1);
            if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
            if (lookedAhead) {
                predicted = body.getInterpolationWorldTransform();
            } else {
                body.predictIntegratedTransform(timeStep, predicted);
            }
            visit(body, predicted);
        }
    }

    // Bullet's bounds of an awake dynamic ball, by Bullet's sums: its ball's box at its pose and, for
    // the sweeps, at the pose it looks ahead to, each grown by the contact threshold, then merged.
    // Bounds too large to be real are left to Bullet, which takes the body out of the simulation.
    void RefreshBallBounds(btRigidBody& body) {
        const btScalar radius = static_cast<const btSphereShape&>(*body.getCollisionShape()).getRadius();
        const btVector3 extent(radius, radius, radius);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        btVector3 min = body.getWorldTransform().getOrigin() - extent - threshold;
        btVector3 max = body.getWorldTransform().getOrigin() + extent + threshold;
        if (getDispatchInfo().m_useContinuous) {
            min.setMin(body.getInterpolationWorldTransform().getOrigin() - extent - threshold);
            max.setMax(body.getInterpolationWorldTransform().getOrigin() + extent + threshold);
        }
        if (!((max - min).length2() < btScalar(1e12))) {
            updateSingleAabb(&body);
            return;
        }
        getBroadphase()->setAabb(body.getBroadphaseHandle(), min, max, m_dispatcher1);
    }

    // Whether Bullet sweeps the body on its way to `predicted`.
    bool Fast(const btRigidBody& body, const btTransform& predicted) const {
        const btScalar motion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        return getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() != 0 &&
               body.getCcdSquareMotionThreshold() < motion && body.getCollisionShape()->isConvex();
    }

    SweptSphere::Hit Sweep(btRigidBody& body, const btVector3& to) {
        SweptSphere sweep(body, to, getPairCache()->getOverlapFilterCallback(), *m_dispatcher1,
                          getDispatchInfo().m_allowedCcdPenetration);
        const btScalar radius = body.getCcdSweptSphereRadius();
        const btVector3 reach(radius, radius, radius);
        getBroadphase()->rayTest(body.getWorldTransform().getOrigin(), to, sweep, -reach, reach);
        return sweep.hit();
    }

    // A contact the solver keeps the body from crossing: where the sweep met the other object.
    void AddPredictiveContact(btRigidBody& body, const btVector3& to, const SweptSphere::Hit& hit) {
        const btVector3& from = body.getWorldTransform().getOrigin();
        const btVector3 travel = (to - from) * hit.fraction;
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.object);
        m_predictiveManifolds.push_back(manifold);
        const btVector3 onB = from + travel;
        const btVector3 localOnB = hit.object->getWorldTransform().inverse() * onB;
        const btManifoldPoint point(btVector3(0, 0, 0), localOnB, hit.normal, travel.dot(-hit.normal));
        btManifoldPoint& kept = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
        kept.m_combinedRestitution = 0;
        kept.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.object);
        kept.m_positionWorldOnA = from;
        kept.m_positionWorldOnB = onB;
    }

    void Touched(const btCollisionObject* a, const btCollisionObject* b) {
        std::erase_if(m_clearSweeps, [&](const btRigidBody* body) { return body == a || body == b; });
    }

    static bool SameBits(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    // Bullet's damping of a body (no body of the layer has its additional damping), with the two
    // powers it takes each step kept until the body's damping or the step changes: the same
    // products of the same factors, each axis on its own, the padding lane untouched.
    static void Damp(btRigidBody& body, btScalar timeStep) {
        DampingFactors& kept = static_cast<BodyEntry*>(static_cast<BulletOwner*>(body.getUserPointer()))->damping;
        if (kept.linearDamping != body.getLinearDamping() || kept.angularDamping != body.getAngularDamping() ||
            kept.step != timeStep) {
            kept.linearDamping = body.getLinearDamping();
            kept.angularDamping = body.getAngularDamping();
            kept.step = timeStep;
            kept.linear = btPow(btScalar(1) - kept.linearDamping, timeStep);
            kept.angular = btPow(btScalar(1) - kept.angularDamping, timeStep);
        }
        body.setLinearVelocity(Scaled(body.getLinearVelocity(), kept.linear));
        body.setAngularVelocity(Scaled(body.getAngularVelocity(), kept.angular));
    }

    static btVector3 Scaled(btVector3 vector, btScalar factor) {
        for (int axis = 0; axis < 3; ++axis) vector[axis] *= factor;
        return vector;
    }

    static void SaveKinematicState(btRigidBody& body, BodyEntry& entry, btScalar timeStep) {
        if (timeStep == btScalar(0) || body.getMotionState()) {
            body.saveKinematicState(timeStep);
            return;
        }
        KinematicVelocity& kept = entry.kinematicVelocity;
        const btTransform& from = body.getInterpolationWorldTransform();
        const btTransform& to = body.getWorldTransform();
        const bool sameStep = std::memcmp(&kept.step, &timeStep, sizeof timeStep) == 0;
        // Bullet leaves the two poses the same once it worked out the velocity: a body that stood
        // still then and that the layer left alone since still has the two poses it was kept for.
        const bool keptStill = sameStep && kept.still && !entry.poseSet;
        entry.poseSet = false;
        if (keptStill || (sameStep && SameBits(kept.from, from) && SameBits(kept.to, to))) {
            body.setLinearVelocity(kept.linear);
            body.setAngularVelocity(kept.angular);
            body.setInterpolationLinearVelocity(kept.linear);
            body.setInterpolationAngularVelocity(kept.angular);
            if (!keptStill) body.setInterpolationWorldTransform(to);
            return;
        }
        kept.from = from;
        kept.to = to;
        kept.still = SameBits(from, to);
        kept.step = timeStep;
        body.saveKinematicState(timeStep);
        kept.linear = body.getLinearVelocity();
        kept.angular = body.getAngularVelocity();
    }

    // Room for more awake bodies than the busiest level has.
    static constexpr std::size_t kAwakeRoom = 128;

    const std::vector<std::unique_ptr<BodyEntry>>& m_bodies;
    std::vector<btRigidBody*> m_awake;  // scratch of updateAabbs
    // The fast bodies whose first sweep of the step met nothing.
    std::vector<btRigidBody*> m_clearSweeps;
};

// The square of the speed change (m/s) below which an iteration of the contact solver ends its
// work for the step.
constexpr float kSolverResidual = 1e-5f;

// Bullet damping keeps (1 - d)^step of the velocity; drag keeps 1 / (1 + drag * step).
float BulletDamping(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    return 1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
}

bool SamePose(const Vector3& p1, const Quaternion& q1, const Vector3& p2, const Quaternion& q2) {
    return p1 == p2 && q1 == q2;
}

bool LayersExist(int layer1, int layer2) {
    if (layer1 >= 0 && layer1 < 32 && layer2 >= 0 && layer2 < 32) return true;
    Log::Error("There is no layer pair " + std::to_string(layer1) + ", " + std::to_string(layer2) +
               "; layers are 0 to 31");
    return false;
}

// Bullet lets a body spin without bound; the engine holds it to the body's maxAngularVelocity.
void ClampSpin(btRigidBody& body, float limit) {
    const btVector3 spin = body.getAngularVelocity();
    if (spin.length2() > limit * limit) body.setAngularVelocity(spin * (limit / spin.length()));
}

// A dynamic body's spin held to its limit, and its velocity as the step takes it up.
void TakeSpeed(BodyEntry& entry) {
    ClampSpin(*entry.body, entry.rigidbody->maxAngularVelocity());
    entry.velocityBeforeStep = ToGlm(entry.body->getLinearVelocity());
}

// Bullet lets a body sleep below a speed and a spin; the engine's threshold is an energy per
// kilogram, so the spin's limit follows the body's inertia: the axis hardest to turn about,
// whose spin carries the most energy, sets it.
void SetSleepingSpeeds(btRigidBody& body, float energyPerKilogram) {
    const btVector3 inertia = body.getLocalInertia();
    const float inertiaPerKilogram = inertia[inertia.maxAxis()] * body.getInvMass();
    const float twiceEnergy = 2.0f * energyPerKilogram;
    const float spin = inertiaPerKilogram > 0.0f ? std::sqrt(twiceEnergy / inertiaPerKilogram) : 0.0f;
    body.setSleepingThresholds(std::sqrt(twiceEnergy), spin);
}

// Hears every object a cast shape meets on its way that the pair rules let the mover meet.
struct CrossingCallback final : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        Vector3 point;
        Vector3 normal;  // from the object toward the mover
        float fraction;  // of the way from the start pose
    };
    // `hits` is cleared first; the caller keeps its storage from one sweep to the next.
    CrossingCallback(btCollisionObject& mover, const btOverlapFilterCallback& filter, std::vector<Hit>& hits)
        : mover(mover), filter(filter), hits(hits) {
        hits.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &mover && filter.needBroadphaseCollision(mover.getBroadphaseHandle(), proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        // A compound object names its child in the triangle index.
        const btCollisionWorld::LocalShapeInfo* info = result.m_localShapeInfo;
        const int child = info && info->m_shapePart < 0 ? info->m_triangleIndex : 0;
        hits.push_back({result.m_hitCollisionObject, child, ToGlm(result.m_hitPointLocal), ToGlm(result.m_hitNormalLocal),
                        result.m_hitFraction});
        // The closest fraction stays where it was, so that the objects further on are heard too.
        return m_closestHitFraction;
    }
    btCollisionObject& mover;
    const btOverlapFilterCallback& filter;
    std::vector<Hit>& hits;
};

// Entries and index nodes of removed colliders and bodies are kept for the next ones (a thrown
// ball adds and removes both several times a second), up to this many of each.
constexpr std::size_t kKeptEntries = 64;

}  // namespace

PhysicsWorld::PhysicsWorld(World& owner)
    : m_owner(owner),
      m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<QuietDispatcher>(m_configuration.get(), *this)),
      m_broadphase(std::make_unique<Broadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_filter(std::make_unique<PairFilter>(*this)),
      m_world(std::make_unique<DynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                              m_configuration.get(), m_bodies)) {
    m_world->setGravity(ToBt(m_gravity));
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    // The solver stops early once an iteration changes no contact's speed by more than about 3 mm/s:
    // a settled pile needs a few of its iterations, not all.
    m_world->getSolverInfo().m_leastSquaresResidualThreshold = kSolverResidual;
    // The lists of what goes are kept at their full size from the start: one that grows to a new
    // most in play allocates then.
    m_spareColliders.reserve(kKeptEntries);
    m_spareBodies.reserve(kKeptEntries);
    m_spareColliderNodes.reserve(kKeptEntries);
    m_spareBodyNodes.reserve(kKeptEntries);
    m_movers.reserve(kKeptEntries);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& body : m_bodies) DetachBody(*body);
    for (auto& collider : m_colliders) DetachCollider(*collider);
}

// --- settings -------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_gravity = gravity;
    m_world->setGravity(ToBt(gravity));
    for (auto& body : m_bodies) {
        if (body->inWorld) ApplyBodySettings(*body);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!LayersExist(layer1, layer2)) return;
    if (GetIgnoreLayerCollision(layer1, layer2) == ignore) return;
    m_ignoredLayers[layer1 * 32 + layer2] = ignore;
    m_ignoredLayers[layer2 * 32 + layer1] = ignore;
    m_pairsStale = true;
    m_dirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return LayersExist(layer1, layer2) && m_ignoredLayers[layer1 * 32 + layer2];
}

// Objects only ever hold layers 0 to 31 (GameObject::SetLayer refuses others).
bool PhysicsWorld::LayersCollide(int layer1, int layer2) const { return !m_ignoredLayers[layer1 * 32 + layer2]; }

// --- registration ---------------------------------------------------------------------------------

namespace {

template <class Entry>
std::unique_ptr<Entry> TakeEntry(std::vector<std::unique_ptr<Entry>>& spare) {
    if (spare.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(spare.back());
    spare.pop_back();
    return entry;
}

template <class Index>
void SetIndex(Index& index, std::vector<typename Index::node_type>& spare, typename Index::key_type key,
              typename Index::mapped_type value) {
    if (const auto found = index.find(key); found != index.end()) {
        found->second = value;
    } else if (spare.empty()) {
        index.emplace(key, value);
    } else {
        typename Index::node_type node = std::move(spare.back());
        spare.pop_back();
        node.key() = key;
        node.mapped() = value;
        index.insert(std::move(node));
    }
}

template <class Index>
void EraseIndex(Index& index, std::vector<typename Index::node_type>& spare, typename Index::iterator found) {
    if (spare.size() < kKeptEntries) {
        spare.push_back(index.extract(found));
    } else {
        index.erase(found);
    }
}

// A body's list of solids has room for a ragdoll part's or a ball's few colliders.
constexpr std::size_t kSolidsRoom = 4;

template <class Entry>
void TopUp(std::vector<std::unique_ptr<Entry>>& spare) {
    while (spare.size() < kKeptEntries) {
        auto entry = std::make_unique<Entry>();
        if constexpr (std::is_same_v<Entry, BodyEntry>) entry->solids.reserve(kSolidsRoom);
        spare.push_back(std::move(entry));
    }
}

// Nodes are made by a map of their own kind, under keys that only hold their place.
template <class Index>
void TopUpNodes(const Index&, std::vector<typename Index::node_type>& spare) {
    Index maker;
    for (std::uintptr_t key = 1; spare.size() + maker.size() < kKeptEntries; ++key) {
        maker.emplace(reinterpret_cast<typename Index::key_type>(key), nullptr);
    }
    while (!maker.empty()) spare.push_back(maker.extract(maker.begin()));
}

// Takes the entry out of `entries` (the others keep their order), as good as new for the next one.
template <class Entry, class Reset>
void RetireEntry(std::vector<std::unique_ptr<Entry>>& entries, std::vector<std::unique_ptr<Entry>>& spare,
                 const Entry* entry, Reset reset) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == entry; });
    if (found == entries.end()) return;
    std::unique_ptr<Entry> retired = std::move(*found);
    entries.erase(found);
    if (spare.size() >= kKeptEntries) return;
    reset(*retired);
    spare.push_back(std::move(retired));
}

}  // namespace

// A scene's own colliders and bodies use up what was kept at construction. Play then comes and
// goes around a number of its own (balls, ragdolls): reaching a new most must not allocate.
void PhysicsWorld::OnSceneLoaded(int) {
    TopUp(m_spareColliders);
    TopUp(m_spareBodies);
    TopUpNodes(m_colliderIndex, m_spareColliderNodes);
    TopUpNodes(m_bodyIndex, m_spareBodyNodes);
    m_colliders.reserve(m_colliders.size() + kKeptEntries);
    m_bodies.reserve(m_bodies.size() + kKeptEntries);
    m_colliderIndex.reserve(m_colliderIndex.size() + kKeptEntries);
    m_bodyIndex.reserve(m_bodyIndex.size() + kKeptEntries);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    std::unique_ptr<ColliderEntry> entry = TakeEntry(m_spareColliders);
    entry->collider = &collider;
    entry->gameObject = &collider.gameObject();
    entry->transform = &collider.transform();
    entry->instanceId = collider.GetInstanceID();
    SetIndex(m_colliderIndex, m_spareColliderNodes, &collider, entry.get());
    m_colliders.push_back(std::move(entry));
    m_dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const auto found = m_colliderIndex.find(&collider);
    if (found == m_colliderIndex.end()) return;
    ColliderEntry* entry = found->second;
    DetachCollider(*entry);
    EraseIndex(m_colliderIndex, m_spareColliderNodes, found);
    RetireEntry(m_colliders, m_spareColliders, entry, [](ColliderEntry& e) { e = ColliderEntry{}; });
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (const auto found = m_colliderIndex.find(&collider); found != m_colliderIndex.end()) {
        DetachCollider(*found->second);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    std::unique_ptr<BodyEntry> entry = TakeEntry(m_spareBodies);
    entry->rigidbody = &body;
    entry->gameObject = &body.gameObject();
    entry->transform = &body.transform();
    entry->isBody = true;
    entry->hasBody = true;
    entry->bodyKey = entry.get();
    entry->placeholder = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, entry->placeholder.get());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(static_cast<BulletOwner*>(entry.get()));
    entry->body->setFlags(entry->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const Transform& t = body.transform();
    entry->body->setWorldTransform(ToBt(t.position(), t.rotation()));
    entry->body->setInterpolationWorldTransform(entry->body->getWorldTransform());
    entry->poseSet = true;
    body.AttachEntry(entry.get());
    SetIndex(m_bodyIndex, m_spareBodyNodes, &body, entry.get());
    m_bodies.push_back(std::move(entry));
    DetachCollidersUnder(body);
    m_dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    const auto found = m_bodyIndex.find(&body);
    if (found == m_bodyIndex.end()) return;
    BodyEntry* entry = found->second;
    DetachBody(*entry);
    for (auto& collider : m_colliders) {
        if (collider->body == entry) DetachCollider(*collider);
    }
    body.AttachEntry(nullptr);
    EraseIndex(m_bodyIndex, m_spareBodyNodes, found);
    RetireEntry(m_bodies, m_spareBodies, entry, [](BodyEntry& e) {
        std::vector<ColliderEntry*> solids = std::move(e.solids);
        solids.clear();
        e = BodyEntry{};
        e.solids = std::move(solids);
    });
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (m_bodyIndex.contains(&body)) DetachCollidersUnder(body);
}

void PhysicsWorld::DetachCollidersUnder(const Rigidbody& body) {
    for (auto& collider : m_colliders) {
        if (collider->collider->transform().IsChildOf(body.transform())) DetachCollider(*collider);
    }
    if (const auto found = m_bodyIndex.find(&body); found != m_bodyIndex.end()) DetachBody(*found->second);
}

void PhysicsWorld::DetachCollider(ColliderEntry& entry) {
    if (entry.object) {
        WakeTouching(*entry.object);
        m_world->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    if (entry.solidOfBody) DetachBody(*entry.body);
    entry.shape.reset();
    entry.body = nullptr;
    entry.solidOfBody = false;
    entry.collides = false;
    entry.dirty = true;
    m_dirty = true;
}

void PhysicsWorld::DetachBody(BodyEntry& entry) {
    if (entry.inWorld) {
        WakeTouching(*entry.body);
        m_world->removeRigidBody(entry.body.get());
    }
    entry.inWorld = false;
    entry.body->setCollisionShape(entry.placeholder.get());
    entry.compound.reset();
    entry.solids.clear();
    entry.dirty = true;
    m_dirty = true;
}

// Bullet leaves a sleeping body where it lay when what held it up moves or goes away.
void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
    if (!object.hasContactResponse()) return;
    for (int i = 0; i < m_dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other = manifold.getBody0() == &object   ? manifold.getBody1()
                                         : manifold.getBody1() == &object ? manifold.getBody0()
                                                                          : nullptr;
        // A body about to fall asleep (WANTS_DEACTIVATION) starts its rest over too.
        if (other) const_cast<btCollisionObject*>(other)->activate();
    }
}

// --- building -------------------------------------------------------------------------------------

void PhysicsWorld::Prepare() {
    if (!m_dirty) return;
    if (m_pairsStale) RefreshAllPairs();
    for (auto& collider : m_colliders) {
        if (collider->dirty) BuildCollider(*collider);
    }
    for (auto& body : m_bodies) {
        if (body->dirty) BuildBody(*body);
    }
    m_dirty = false;
}

void PhysicsWorld::PrepareBody(Rigidbody& body) {
    if (!m_bodyIndex.contains(&body)) return;
    Prepare();
    m_bodiesTouched = true;
}

void PhysicsWorld::BuildCollider(ColliderEntry& entry) {
    entry.dirty = false;
    Collider& collider = *entry.collider;
    const Transform& t = collider.transform();
    entry.scale = t.lossyScale();
    entry.scaleVersion = t.poseVersion();
    entry.ownLayer = collider.gameObject().layer();
    entry.layer = entry.ownLayer;
    entry.trigger = collider.isTrigger();
    const Rigidbody* attached = collider.attachedRigidbody();
    const auto found = attached ? m_bodyIndex.find(attached) : m_bodyIndex.end();
    entry.body = found == m_bodyIndex.end() ? nullptr : found->second;
    entry.hasBody = entry.body != nullptr;
    entry.bodyKey = entry.body;
    const bool solid = entry.body && !collider.isTrigger();
    ShapeBuilder builder(solid && !entry.body->rigidbody->isKinematic());
    collider.DescribeShape(builder, entry.scale);
    entry.shape = builder.Take();
    entry.collides = entry.shape != nullptr;
    if (!entry.shape) return;
    if (solid) {
        entry.solidOfBody = true;
        DetachBody(*entry.body);
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(static_cast<BulletOwner*>(&entry));
    int flags = entry.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry.object->setCollisionFlags(flags);
    // Bodies keep their followers awake; scenery sleeps so that only moved pieces are refreshed.
    entry.object->forceActivationState(entry.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    entry.sentPosition = t.position();
    entry.sentRotation = t.rotation();
    entry.sentVersion = t.poseVersion();
    entry.seenVersion = entry.sentVersion;
    const btTransform pose = ToBt(entry.sentPosition + entry.sentRotation * collider.ShapeCenter(entry.scale),
                                  entry.sentRotation);
    entry.object->setWorldTransform(pose);
    entry.object->setInterpolationWorldTransform(pose);
    m_world->addCollisionObject(entry.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::BuildBody(BodyEntry& entry) {
    entry.dirty = false;
    Rigidbody& rigidbody = *entry.rigidbody;
    const Transform& t = rigidbody.transform();
    entry.solids.clear();
    for (auto& collider : m_colliders) {
        if (collider->body == &entry && collider->solidOfBody) entry.solids.push_back(collider.get());
    }
    entry.layer = rigidbody.gameObject().layer();
    entry.collides = !entry.solids.empty();
    btCollisionShape* shape = entry.placeholder.get();
    const bool single = entry.solids.size() == 1 && &entry.solids[0]->collider->transform() == &t &&
                        entry.solids[0]->collider->ShapeCenter(entry.solids[0]->scale) == Vector3(0.0f);
    if (single) {
        shape = entry.solids[0]->shape.get();
    } else if (!entry.solids.empty()) {
        entry.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(entry.solids.size()));
        const Quaternion inverse = glm::inverse(t.rotation());
        for (ColliderEntry* solid : entry.solids) {
            const Transform& ct = solid->collider->transform();
            const Vector3 center = ct.position() + ct.rotation() * solid->collider->ShapeCenter(solid->scale);
            entry.compound->addChildShape(ToBt(inverse * (center - t.position()), inverse * ct.rotation()),
                                          solid->shape.get());
        }
        shape = entry.compound.get();
    }
    entry.body->setCollisionShape(shape);
    // Asleep, it would keep the pose of its old shape and settings.
    entry.body->activate(true);
    btVector3 center;
    shape->getBoundingSphere(center, entry.boundingRadius);
    ApplyBodySettings(entry);
    entry.sentPosition = t.position();
    entry.sentRotation = t.rotation();
    entry.sentVersion = t.poseVersion();
    entry.body->setWorldTransform(ToBt(entry.sentPosition, entry.sentRotation));
    entry.body->setInterpolationWorldTransform(entry.body->getWorldTransform());
    entry.poseSet = true;
    m_world->addRigidBody(entry.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    entry.inWorld = true;
}

void PhysicsWorld::ApplyBodySettings(BodyEntry& entry) {
    const Rigidbody& rigidbody = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    const bool kinematic = rigidbody.isKinematic();
    entry.kinematic = kinematic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    const float mass = kinematic ? 0.0f : rigidbody.mass();
    if (!kinematic) {
        if (entry.collides) {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(mass, mass, mass) * 0.4f;
        }
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // A body as hard to turn about every axis (a ball) feels no gyroscopic torque; Bullet's term
    // for it would only add its rounding to the spin.
    const bool evenInertia = inertia.x() == inertia.y() && inertia.y() == inertia.z();
    int bodyFlags = body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if (!evenInertia) bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body.setFlags(bodyFlags);
    const float step = Time::fixedDeltaTime();
    body.setDamping(BulletDamping(rigidbody.drag(), step), BulletDamping(rigidbody.angularDrag(), step));
    body.setGravity(rigidbody.useGravity() && !kinematic ? ToBt(m_gravity) : btVector3(0, 0, 0));
    SetSleepingSpeeds(body, rigidbody.sleepThreshold());
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        body.forceActivationState(ACTIVE_TAG);
    }
    float ccdRadius = 0.0f;
    if (!kinematic && entry.collides && rigidbody.collisionDetectionMode() == CollisionDetectionMode::Continuous) {
        btVector3 min, max;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        ccdRadius = std::min({half.x(), half.y(), half.z()});
    }
    body.setCcdMotionThreshold(ccdRadius * 0.5f);
    body.setCcdSweptSphereRadius(ccdRadius * 0.8f);
}

void PhysicsWorld::RefreshAllPairs() {
    m_pairsStale = false;
    btCollisionObjectArray& objects = m_world->getCollisionObjectArray();
    std::vector<btCollisionObject*> inOrder(objects.size());
    for (int i = 0; i < objects.size(); ++i) inOrder[i] = objects[i];
    for (btCollisionObject* object : inOrder) {
        if (auto* body = btRigidBody::upcast(object)) {
            m_world->removeRigidBody(body);
        } else {
            m_world->removeCollisionObject(object);
        }
    }
    for (btCollisionObject* object : inOrder) {
        if (auto* body = btRigidBody::upcast(object)) {
            m_world->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            m_world->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
}

// --- stepping -------------------------------------------------------------------------------------

// A transform whose poseVersion did not move kept its scale and its pose. Each transform's
// version is read once a pass, here, for both; the statics' pass after Prepare sends what moved.
void PhysicsWorld::MarkScaleChanges() {
    m_staticsMoved = false;
    for (auto& owned : m_colliders) {
        ColliderEntry& entry = *owned;
        if (entry.dirty) continue;
        if (entry.gameObject->layer() != entry.ownLayer) {
            DetachCollider(entry);
            continue;
        }
        const std::uint64_t version = entry.transform->poseVersion();
        entry.seenVersion = version;
        if (version != entry.scaleVersion) {
            if (entry.transform->lossyScale() != entry.scale) {
                DetachCollider(entry);
                continue;
            }
            entry.scaleVersion = version;
        }
        if (entry.object && version != entry.sentVersion) m_staticsMoved = true;
    }
    for (auto& body : m_bodies) {
        if (!body->dirty && body->gameObject->layer() != body->layer) DetachBody(*body);
    }
}

// Queries come many to a frame, and between two of them nothing has usually moved or changed.
void PhysicsWorld::SyncTransforms() {
    if (!m_dirty && !m_bodiesTouched && PoseVersion::Current() == m_syncedPoses) return;
    MarkScaleChanges();
    Prepare();
    SyncStatics();
    SyncBodies(false);
    m_syncedPoses = PoseVersion::Current();
    m_bodiesTouched = false;
}

// Prepare moves no transform: the versions MarkScaleChanges read still hold, and an entry it
// built has sent the pose it read.
void PhysicsWorld::SyncStatics() {
    if (!m_staticsMoved) return;
    for (auto& owned : m_colliders) {
        ColliderEntry& entry = *owned;
        if (entry.object && entry.seenVersion != entry.sentVersion) SyncStatic(entry);
    }
}

void PhysicsWorld::SyncStatic(ColliderEntry& entry) {
    entry.sentVersion = entry.seenVersion;
    const Transform& t = *entry.transform;
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (SamePose(position, rotation, entry.sentPosition, entry.sentRotation)) return;
    // A body asleep on it would stay where it lay.
    WakeTouching(*entry.object);
    entry.sentPosition = position;
    entry.sentRotation = rotation;
    const btTransform pose = ToBt(position + rotation * entry.collider->ShapeCenter(entry.scale), rotation);
    entry.object->setWorldTransform(pose);
    if (entry.body) entry.object->setInterpolationWorldTransform(pose);
    m_world->updateSingleAabb(entry.object.get());
}

void PhysicsWorld::SyncBodies(bool takeMoveTargets) {
    for (auto& owned : m_bodies) {
        BodyEntry& entry = *owned;
        if (!entry.inWorld) continue;
        const std::uint64_t version = entry.transform->poseVersion();
        // Most bodies were neither moved nor given a target since the step before: nothing to
        // send, and a kinematic one has no speed.
        if (version == entry.sentVersion && !entry.rigidbody->HasMoveTarget()) {
            entry.moved = false;
            if (!entry.kinematic) {
                TakeSpeed(entry);
            } else if (takeMoveTargets) {
                entry.velocityBeforeStep = Vector3(0.0f);
            }
            continue;
        }
        SyncBody(entry, version, takeMoveTargets);
    }
}

void PhysicsWorld::SyncBody(BodyEntry& entry, std::uint64_t version, bool takeMoveTargets) {
    Rigidbody& rigidbody = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    const Transform& t = *entry.transform;
    // An unmoved transform holds the sent pose, bit for bit: it was read from it.
    const bool unmoved = version == entry.sentVersion;
    Vector3 position = unmoved ? entry.sentPosition : t.position();
    Quaternion rotation = unmoved ? entry.sentRotation : t.rotation();
    const bool transformMoved = !unmoved && !SamePose(position, rotation, entry.sentPosition, entry.sentRotation);
    entry.moved = takeMoveTargets && rigidbody.HasMoveTarget() && rigidbody.TakeMoveTarget(position, rotation);
    if (entry.kinematic) {
        const float step = Time::fixedDeltaTime();
        if (takeMoveTargets) entry.velocityBeforeStep = (position - entry.sentPosition) / step;
        if (entry.moved || transformMoved) {
            body.setWorldTransform(ToBt(position, rotation));
            entry.poseSet = true;
            m_world->updateSingleAabb(&body);
        }
    } else {
        if (entry.moved || transformMoved) {
            body.setWorldTransform(ToBt(position, rotation));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
            m_world->updateSingleAabb(&body);
        }
        TakeSpeed(entry);
    }
    entry.sentPosition = position;
    entry.sentRotation = rotation;
    entry.sentVersion = entry.moved ? kNoPoseVersion : version;
}

// A kinematic body took the pose it was moved to; an awake dynamic one, Bullet's. The kinematic
// bodies that SweepMovers sweeps are picked here, their step's start kept until then.
void PhysicsWorld::WriteBackBodies() {
    m_movers.clear();
    for (auto& owned : m_bodies) {
        BodyEntry& entry = *owned;
        if (!entry.inWorld || !entry.kinematic) {
            entry.stepped = false;
            if (entry.inWorld && entry.body->isActive()) WriteBack(entry);
            continue;
        }
        if (entry.stepped && entry.moved && entry.collides) {
            m_movers.push_back(&entry);
        } else {
            entry.lastStepPose = entry.body->getWorldTransform();
        }
        entry.stepped = true;
        if (entry.moved) WriteBack(entry);
    }
}

void PhysicsWorld::WriteBack(BodyEntry& entry) {
    Transform& t = *entry.transform;
    if (entry.kinematic) {
        t.SetPositionAndRotation(entry.sentPosition, entry.sentRotation);
    } else {
        btRigidBody& body = *entry.body;
        const btTransform& pose = body.getWorldTransform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        ClampSpin(body, entry.rigidbody->maxAngularVelocity());
        // Bullet waits a fixed two seconds of rest; its island falls asleep at the next step.
        if (body.getActivationState() == ACTIVE_TAG && body.getDeactivationTime() >= Rigidbody::SecondsToSleep) {
            body.setActivationState(WANTS_DEACTIVATION);
        }
    }
    entry.sentPosition = t.position();
    entry.sentRotation = t.rotation();
    entry.sentVersion = t.poseVersion();
}

void PhysicsWorld::OnFixedStep() {
    const float step = Time::fixedDeltaTime();
    if (step != m_dragStep) {
        m_dragStep = step;
        for (auto& body : m_bodies) {
            if (body->inWorld) ApplyBodySettings(*body);
        }
    }
    MarkScaleChanges();
    Prepare();
    SyncStatics();
    SyncBodies(true);
    m_contacts.BeginStep();
    m_world->stepSimulation(step, 0, step);
    WriteBackBodies();
    m_contacts.Collect(*m_dispatcher);
    static_cast<DynamicsWorld&>(*m_world).DropPredictiveContacts();
    SweepMovers();
    m_contacts.Deliver(m_owner.destroyRequests());
}

void PhysicsWorld::SweepMovers() {
    for (BodyEntry* entry : m_movers) {
        const btTransform& now = entry->body->getWorldTransform();
        SweepBody(*entry, entry->lastStepPose, now);
        entry->lastStepPose = now;
    }
}

void PhysicsWorld::SweepBody(const BodyEntry& entry, const btTransform& from, const btTransform& to) {
    // A body that moves less than its own size overlaps whatever it passes at one of its poses.
    const float radius = entry.boundingRadius;
    if ((to.getOrigin() - from.getOrigin()).length2() <= radius * radius) return;
    for (std::size_t i = 0; i < entry.solids.size(); ++i) {
        const int child = static_cast<int>(i);
        btCollisionShape* shape = entry.compound ? entry.compound->getChildShape(child) : entry.body->getCollisionShape();
        if (!shape->isConvex()) continue;
        const btTransform local = entry.compound ? entry.compound->getChildTransform(child) : btTransform::getIdentity();
        // Every moving body sweeps each step, and the sweep calls no game code: one list serves all.
        static std::vector<CrossingCallback::Hit> hits;
        CrossingCallback crossings(*entry.body, *m_filter, hits);
        m_world->convexSweepTest(static_cast<const btConvexShape*>(shape), from * local, to * local, crossings);
        for (const CrossingCallback::Hit& hit : crossings.hits) {
            if (const ColliderEntry* other = EntryOf(*hit.object, hit.child)) {
                m_contacts.AddCrossing(*entry.solids[i], *other, hit.point, hit.normal, hit.fraction);
            }
        }
    }
}

bool PhysicsWorld::Unheard(const btCollisionObject& a, const btCollisionObject& b) const {
    const auto* ownerA = static_cast<const BulletOwner*>(a.getUserPointer());
    const auto* ownerB = static_cast<const BulletOwner*>(b.getUserPointer());
    if (!ownerA || !ownerB || Pushed(*ownerA) || Pushed(*ownerB)) return false;
    const bool trigger = IsTriggerOwner(*ownerA) || IsTriggerOwner(*ownerB);
    return DeafOwner(*ownerA, trigger) && DeafOwner(*ownerB, trigger);
}

bool PhysicsWorld::Pushed(const BulletOwner& owner) {
    return owner.isBody && !static_cast<const BodyEntry&>(owner).kinematic;
}

bool PhysicsWorld::IsTriggerOwner(const BulletOwner& owner) {
    return !owner.isBody && static_cast<const ColliderEntry&>(owner).trigger;
}

bool PhysicsWorld::DeafOwner(const BulletOwner& owner, bool trigger) const {
    if (!owner.isBody) return m_contacts.Deaf(static_cast<const ColliderEntry&>(owner), trigger);
    const auto& body = static_cast<const BodyEntry&>(owner);
    return std::ranges::all_of(body.solids, [&](const ColliderEntry* solid) { return m_contacts.Deaf(*solid, trigger); });
}

}  // namespace engine
