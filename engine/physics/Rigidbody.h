#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;
struct BodyEntry;

// How AddForce and AddTorque act: Force and Acceleration spread over the next fixed step (Force
// divided by the mass), Impulse and VelocityChange at once (Impulse divided by the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Continuous keeps a fast body from passing through thin colliders between two steps; it costs
// only while the body moves more than half its own size in one step.
enum class CollisionDetectionMode { Discrete, Continuous };

// A simulated body made of the colliders on its object and on children that have no Rigidbody
// of their own. Dynamic bodies move by gravity, forces and contacts, and their pose is written
// to the transform after each fixed step; kinematic bodies follow their transform or
// MovePosition/MoveRotation and push dynamic bodies. Angles are in radians per second here.
// Forces added outside a fixed step act in the next one. Main thread only.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    // Values at or below zero are refused.
    void SetMass(float mass);
    // Linear and angular drag: the velocity falls by the factor 1 / (1 + drag * step) each step.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    CollisionDetectionMode collisionDetectionMode() const { return m_collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // The body's pose in the simulation (the transform's until the body first steps).
    Vector3 position() const;
    Quaternion rotation() const;

    // Forces and torques in world axes; the Relative forms in the body's own axes. Ignored by
    // kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` from it (a radius
    // of 0 pushes with full force at any distance); `upwardsModifier` moves the blast point
    // that far below the body's centre.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves the body to the pose during the next fixed step: a kinematic body pushes what it
    // meets on the way, and its transform takes the pose after the step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // A body whose run and spin each stay below `sleepThreshold` of kinetic energy per kilogram
    // (half its speed squared; half its spin times its inertia per kilogram) for SecondsToSleep
    // falls asleep: it stops and costs the simulation nothing until something wakes it (a force,
    // a velocity, a moved transform, a body that hits it, a kinematic body that reaches it, or a
    // collider it lies on going away). 0 keeps it from falling asleep by itself; values below 0
    // are refused.
    static constexpr float SecondsToSleep = 0.4f;
    float sleepThreshold() const { return m_sleepThreshold; }
    void SetSleepThreshold(float energyPerKilogram);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Engine internals used by PhysicsWorld.
    void AttachEntry(BodyEntry* entry) { m_entry = entry; }
    bool TakeMoveTarget(Vector3& position, Quaternion& rotation);
    bool HasMoveTarget() const { return m_hasMovePosition || m_hasMoveRotation; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The body in the simulation, built with its current settings; null while not in the world.
    BodyEntry* Prepared() const;
    void SettingsChanged();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = 7.0f;
    float m_sleepThreshold = 0.005f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_inWorld = false;
    bool m_hasMovePosition = false;
    bool m_hasMoveRotation = false;
    CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Continuous;
    Vector3 m_movePosition{0.0f};
    Quaternion m_moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    BodyEntry* m_entry = nullptr;  // owned by PhysicsWorld while the body is in the world
};

}  // namespace engine
