/*
 * Hands an agent's calls on to the world's NavigationSystem. OnEnable, SetDestination and Warp
 * look the system up in the current world, while calls made through m_system do nothing, or fall
 * back to standing still at the object's own position, when it is null.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/internal/NavigationSystem.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
    if (m_system) m_system->Unregister(*this);
}

void NavMeshAgent::OnEnable() { World::Current().GetSystem<NavigationSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (m_system) m_system->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    return World::Current().GetSystem<NavigationSystem>().SetDestination(*this, target);
}

// m_hasPath decides whether m_destination counts, so a value left over from a dropped path is not
// reported.
Vector3 NavMeshAgent::destination() const { return m_hasPath ? m_destination : transform().position(); }

float NavMeshAgent::remainingDistance() const { return m_hasPath ? m_remainingDistance : 0.0f; }

bool NavMeshAgent::pathPending() const { return m_system && m_system->PathPending(*this); }

Vector3 NavMeshAgent::velocity() const { return m_system ? m_system->Velocity(*this) : Vector3(0.0f); }

Vector3 NavMeshAgent::nextPosition() const { return m_system ? m_system->Position(*this) : transform().position(); }

void NavMeshAgent::ResetPath() {
    if (m_system) m_system->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return World::Current().GetSystem<NavigationSystem>().Warp(*this, position);
}

}  // namespace engine
