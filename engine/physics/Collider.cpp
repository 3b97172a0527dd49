/*
 * Keeps a collider registered with PhysicsWorld between OnEnable and OnDisable, and answers
 * world-space queries from the local geometry of its subclasses. m_inWorld records the
 * registration, so changes made while switched off are not reported.
 */
#include "engine/physics/Collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/HierarchyVersion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // OnDisable clears the flag, so a collider already taken out is not removed a second time.
    if (m_inWorld) World::Current().GetSystem<PhysicsWorld>().RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A null answer is kept too, so static colliders do not search their parents again until the
    // version moves.
    if (const std::uint64_t version = HierarchyVersion::Current(); m_attachedVersion != version) {
        m_attachedBody = GetComponentInParent<Rigidbody>();
        m_attachedVersion = version;
    }
    return m_attachedBody;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    const Bounds local = ScaledLocalBounds(t.lossyScale());
    const glm::mat3 rotation = glm::mat3_cast(t.rotation());
    // Absolute rotation entries give the extents of the box enclosing the rotated one: half
    // extents of 0.5 turned 45 degrees about Y become about 0.707 on X and Z.
    const glm::mat3 absolute(glm::abs(rotation[0]), glm::abs(rotation[1]), glm::abs(rotation[2]));
    return {t.position() + rotation * local.center, absolute * local.extents};
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    // Only position and rotation are undone here; the scale is passed on, as the subclasses work
    // in scaled units.
    const Vector3 local = glm::inverse(rotation) * (position - t.position());
    return t.position() + rotation * ScaledLocalClosestPoint(local, t.lossyScale());
}

void Collider::OnEnable() {
    m_inWorld = true;
    World::Current().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (!m_inWorld) return;
    m_inWorld = false;
    World::Current().GetSystem<PhysicsWorld>().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (m_inWorld) World::Current().GetSystem<PhysicsWorld>().ColliderChanged(*this);
}

}  // namespace engine
