#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as seen from the receiving side: `normal` points from
// the other collider toward the receiver; `separation` is negative while they overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact. The pointers are valid
// for the duration of the callback only; keep a Ref to hold on to an object. `relativeVelocity`
// is the other side's velocity minus the receiver's, as they were before the step that found the
// contact. Exit carries no contact points.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // null when the other collider is static
    Transform* transform = nullptr;
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
