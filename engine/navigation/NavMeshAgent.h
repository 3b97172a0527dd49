#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class NavigationSystem;

// Walks its object over the navigation mesh among the other agents (they steer around each
// other). Each frame, after Update, the agent advances by the frame's game time (nothing moves
// at time scale 0), puts its object at its new position and, with `updateRotation`, turns it
// toward its motion at up to `angularSpeed`.
//
// An agent is on the mesh once enabled on an active object near it (within 2 m; it is put on
// the nearest point) or once warped onto it; when the mesh is rebuilt every agent is put back on
// it where its object stands, keeping its destination. Moving the object's transform by hand
// counts as a warp; disabling the agent takes it off the mesh and drops its path. The settings
// below may change at any time and apply from the next frame.
// Main thread only.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;         // metres per second
    float acceleration = 8.0f;  // metres per second squared
    float angularSpeed = 120.0f;  // degrees per second
    // The agent stops once this close to its destination along its path.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // A stopped agent stands still at once and keeps its path; clearing the flag walks on.
    bool isStopped = false;
    bool updateRotation = true;

    // Plans a path at once, so remainingDistance and hasPath hold before the agent moves. A
    // destination off the mesh is replaced by the nearest point on it (with a logged warning).
    // False (logged) when the agent is not on a mesh.
    bool SetDestination(const Vector3& target);
    // The point being walked to (on the mesh); the agent's position when it has no path.
    Vector3 destination() const;
    // Length of the path still to walk; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return m_hasPath; }
    // True while the crowd has not yet taken up the path planned by SetDestination (the agent
    // still reports its remaining distance meanwhile).
    bool pathPending() const;
    Vector3 velocity() const;
    // Where the agent stands on the mesh (its object is put there each frame).
    Vector3 nextPosition() const;
    bool isOnNavMesh() const { return m_crowdIndex >= 0; }
    // Drops the path; the agent comes to a stop.
    void ResetPath();
    // Puts the agent at the mesh point nearest to `position` (within 2 m) and re-plans its path
    // from there. False (logged) when there is no mesh near.
    bool Warp(const Vector3& position);

    ~NavMeshAgent() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavigationSystem* m_system = nullptr;
    int m_crowdIndex = -1;
    bool m_hasPath = false;
    bool m_arrived = false;
    bool m_appliedStop = false;
    Vector3 m_destination{0.0f};
    float m_remainingDistance = 0.0f;
    Vector3 m_placedAt{0.0f};  // where the system last put the object
};

}  // namespace engine
