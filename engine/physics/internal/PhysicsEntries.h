#pragma once

// What PhysicsWorld keeps for each registered collider and body; internal to the library.

#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct BodyEntry;

// A transform's poseVersion that no transform has: what was sent matches no transform's pose.
inline constexpr std::uint64_t kNoPoseVersion = std::numeric_limits<std::uint64_t>::max();

// What the pair filter reads from a Bullet object's user pointer.
struct BulletOwner {
    int layer = 0;
    bool isBody = false;
    bool hasBody = false;    // a body's own shape, or a trigger that follows a body
    bool collides = false;   // false while the owner has no shape
    const void* bodyKey = nullptr;  // objects of one body never meet each other
};

struct ColliderEntry : BulletOwner {
    Collider* collider = nullptr;
    // The collider's object and transform, which it keeps for its life: read each step.
    const GameObject* gameObject = nullptr;
    const Transform* transform = nullptr;
    int instanceId = 0;
    BodyEntry* body = nullptr;       // the body it belongs to or follows
    bool solidOfBody = false;        // part of the body's own shape (no object of its own)
    bool trigger = false;            // as it was built; a change rebuilds it
    bool dirty = true;
    int ownLayer = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers that follow a body
    Vector3 scale{1.0f};
    std::uint64_t scaleVersion = kNoPoseVersion;  // the transform's poseVersion when `scale` was checked
    Vector3 sentPosition{0.0f};
    Quaternion sentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t sentVersion = kNoPoseVersion;  // the transform's poseVersion when its pose was sent
    // The transform's poseVersion as the step (or query) last read it, before sending poses.
    std::uint64_t seenVersion = kNoPoseVersion;
    // Whether no behaviour on its side hears its contacts, worked out by the contact reporter
    // at HierarchyVersion `deafVersion`.
    mutable std::uint64_t deafVersion = std::numeric_limits<std::uint64_t>::max();
    mutable bool deafToCollisions = false;
    mutable bool deafToTriggers = false;
};

// The velocity Bullet worked out for a kinematic body from its last two poses over a step.
struct KinematicVelocity {
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
    bool still = false;    // `from` and `to` were the same, bit for bit
    btScalar step = 0.0f;  // none worked out yet
    btVector3 linear{0, 0, 0};
    btVector3 angular{0, 0, 0};
};

// Bullet damps a body by keeping (1 - damping)^step of each speed a step: the two factors, kept
// with the dampings and the step they were worked out for.
struct DampingFactors {
    btScalar linearDamping = -1.0f;  // none worked out yet
    btScalar angularDamping = -1.0f;
    btScalar step = 0.0f;
    btScalar linear = 1.0f;
    btScalar angular = 1.0f;
};

struct BodyEntry : BulletOwner {
    Rigidbody* rigidbody = nullptr;
    // The body's object and transform, which it keeps for its life: read each step.
    const GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> placeholder;  // the shape while it has no solid collider
    std::unique_ptr<btCompoundShape> compound;      // when made of several or offset colliders
    std::vector<ColliderEntry*> solids;
    float boundingRadius = 0.0f;  // of its shape, from its centre
    bool inWorld = false;
    bool kinematic = false;  // as the body was last built; a change rebuilds it
    bool dirty = true;
    bool moved = false;  // took a MovePosition/MoveRotation target this step
    Vector3 sentPosition{0.0f};  // the pose last sent to Bullet or written to the transform
    Quaternion sentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The transform's poseVersion when the sent pose was read from it; kNoPoseVersion when the
    // sent pose is a move target the transform does not hold yet.
    std::uint64_t sentVersion = kNoPoseVersion;
    Vector3 velocityBeforeStep{0.0f};
    // A kinematic body's Bullet pose after the last step it took part in, the start of the next
    // step's sweep; valid once `stepped`.
    btTransform lastStepPose = btTransform::getIdentity();
    bool stepped = false;
    KinematicVelocity kinematicVelocity;
    DampingFactors damping;
    // The layer set the Bullet body's pose since Bullet last worked out its kinematic velocity.
    // Nothing else moves a kinematic body in Bullet (its solver writes back the very same pose).
    bool poseSet = true;
};

// The collider behind a Bullet object of the layer and, for a body of several colliders, a child
// index; null for an object of none, or a body with no solid collider.
inline ColliderEntry* EntryOf(const btCollisionObject& object, int childIndex) {
    auto* owner = static_cast<BulletOwner*>(object.getUserPointer());
    if (!owner) return nullptr;
    if (!owner->isBody) return static_cast<ColliderEntry*>(owner);
    auto* body = static_cast<BodyEntry*>(owner);
    if (body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids.front();
    const auto index = static_cast<std::size_t>(std::max(childIndex, 0));
    return body->solids[std::min(index, body->solids.size() - 1)];
}

}  // namespace engine
