/*
 * Keeps a body's settings in plain fields and relays motion calls to the Bullet body that the
 * physics world holds for it. Setters store a value and tell the world that something changed;
 * calls that read or alter motion first go through Prepared(), which has the world bring the body
 * up to date. While the component is not in the world there is no Bullet body: settings are still
 * stored, forces and velocities are dropped, and pose getters fall back to the transform. Move
 * targets are stored until TakeMoveTarget collects them.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEntries.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

btRigidBody* BulletBody(BodyEntry* entry) { return entry ? entry->body.get() : nullptr; }

}  // namespace

// Covers a component destroyed while still enabled. After OnDisable the flag is already false, so
// the body is not removed twice.
Rigidbody::~Rigidbody() {
    if (m_inWorld) World::Current().GetSystem<PhysicsWorld>().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    m_inWorld = true;
    World::Current().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!m_inWorld) return;
    // Cleared before the removal, so that a call to Prepared() from within it gets null.
    m_inWorld = false;
    World::Current().GetSystem<PhysicsWorld>().RemoveBody(*this);
}

// The const getters use this too, hence the cast: reading a velocity may first have to apply
// pending settings. m_entry is read after PrepareBody, not before.
BodyEntry* Rigidbody::Prepared() const {
    if (!m_inWorld) return nullptr;
    World::Current().GetSystem<PhysicsWorld>().PrepareBody(const_cast<Rigidbody&>(*this));
    return m_entry;
}

void Rigidbody::SettingsChanged() {
    if (m_inWorld) World::Current().GetSystem<PhysicsWorld>().BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // Bullet takes a mass of zero to mean a static body, so it cannot be let through here.
    if (mass <= 0.0f) {
        Log::Error("Rigidbody mass must be above zero");
        return;
    }
    m_mass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag is quietly raised to 0, while a bad mass is refused and logged.
    m_drag = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (m_useGravity == useGravity) return;
    m_useGravity = useGravity;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (m_isKinematic == isKinematic) return;
    m_isKinematic = isKinematic;
    SettingsChanged();
}

// The next query holds the spin to the new limit, as the next step would.
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    m_maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
    if (m_inWorld) World::Current().GetSystem<PhysicsWorld>().BodyTouched();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (m_collisionDetection == mode) return;
    m_collisionDetection = mode;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    const btRigidBody* body = BulletBody(Prepared());
    return body ? ToGlm(body->getLinearVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // For a kinematic body or one outside the world the value is dropped, not kept for later.
    if (btRigidBody* body = BulletBody(Prepared()); body && !m_isKinematic) {
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect yet.
        body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = BulletBody(Prepared());
    return body ? ToGlm(body->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (btRigidBody* body = BulletBody(Prepared()); body && !m_isKinematic) {
        body->setAngularVelocity(ToBt(radiansPerSecond));
        body->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    const btRigidBody* body = BulletBody(Prepared());
    return body ? ToGlm(body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    const btRigidBody* body = BulletBody(Prepared());
    return body ? ToGlm(body->getWorldTransform().getRotation()) : transform().rotation();
}

// Force and Acceleration build up until the next step; Impulse and VelocityChange alter the
// velocity at once. For mass 2, a step of 0.02 s and a force of 10, the speed gained is 0.1 for
// Force, 0.2 for Acceleration, 5 for Impulse and 10 for VelocityChange.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = BulletBody(Prepared());
    if (!body || m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * m_mass)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + ToBt(force)); break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = BulletBody(Prepared());
    if (!body || m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: body->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration:
            // Applied to the spin directly, which leaves the inertia out: 5 rad/s² over a step of
            // 0.02 s adds 0.1 rad/s.
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque * Time::fixedDeltaTime()));
            break;
        case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque)); break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 centre = this->position();
    // Lowering the blast point tilts the push upward; the distance and falloff are measured from
    // the lowered point as well.
    const Vector3 blast = position - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 offset = centre - blast;
    const float distance = glm::length(offset);
    if (radius > 0.0f && distance >= radius) return;
    // Falls linearly to 0 at the radius: force 100, radius 10 and distance 4 give 60. A radius of
    // zero or less means full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the blast point itself there is no direction to normalize, so the push goes straight up.
    const Vector3 direction = distance > 1e-6f ? offset / distance : Vector3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

// Only records the target; a second call before it is collected replaces the first.
void Rigidbody::MovePosition(const Vector3& position) {
    m_movePosition = position;
    m_hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_moveRotation = rotation;
    m_hasMoveRotation = true;
}

// Overwrites only the parts that were requested, so the caller must pass in the current pose.
// Clearing the flags makes each target count once.
bool Rigidbody::TakeMoveTarget(Vector3& position, Quaternion& rotation) {
    if (!m_hasMovePosition && !m_hasMoveRotation) return false;
    if (m_hasMovePosition) position = m_movePosition;
    if (m_hasMoveRotation) rotation = m_moveRotation;
    m_hasMovePosition = m_hasMoveRotation = false;
    return true;
}

void Rigidbody::SetSleepThreshold(float energyPerKilogram) {
    if (energyPerKilogram < 0.0f) {
        Log::Error("Rigidbody sleep threshold must not be below zero");
        return;
    }
    m_sleepThreshold = energyPerKilogram;
    SettingsChanged();
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = BulletBody(Prepared());
    // A body that Bullet merely considers ready to sleep still counts as awake.
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    btRigidBody* body = BulletBody(Prepared());
    if (!body || m_isKinematic) return;
    // Velocities are cleared so that the body does not resume its old motion when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = BulletBody(Prepared())) body->activate(true);
}

}  // namespace engine
