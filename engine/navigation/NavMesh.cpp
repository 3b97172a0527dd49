/*
 * Forwards static calls to the navigation system of the current world and keeps no mesh state of
 * its own. The system is looked up on each call, so a change of world needs no reset here. Both
 * queries first snap their points to the mesh and fail while none is built.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/World.h"
#include "engine/navigation/internal/NavigationSystem.h"

namespace engine {
namespace {

NavigationSystem& System() { return World::Current().GetSystem<NavigationSystem>(); }

const Vector3 kEndpointReach(2.0f);

}  // namespace

bool NavMesh::Build(const NavMeshBuildInput& input) { return System().Build(input); }

bool NavMesh::BuildFromScene() { return System().BuildFromScene(); }

void NavMesh::Clear() { System().Clear(); }

bool NavMesh::isBuilt() { return System().data() != nullptr; }

const NavMeshBuildSettings& NavMesh::buildSettings() { return System().buildSettings(); }

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) { System().SetBuildSettings(settings); }

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    NavMeshData* data = System().data();
    NavMeshPoint found;
    if (!data || maxDistance < 0.0f || !data->FindNearest(point, Vector3(maxDistance), found)) return false;
    const float distance = Vec3::Distance(point, found.position);
    // The search reach is given per axis: a point 2 away on all three axes is about 3.46 away in a
    // straight line, so the true distance is tested too.
    if (distance > maxDistance) return false;
    hit = NavMeshHit{found.position, distance, true};
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    // Reset before any lookup, so a failed call leaves no corners from an earlier path.
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    NavMeshData* data = System().data();
    NavMeshPoint start;
    NavMeshPoint goal;
    if (!data || !data->FindNearest(from, kEndpointReach, start) || !data->FindNearest(to, kEndpointReach, goal)) {
        return false;
    }
    data->FindPath(start, goal, path);
    return path.status != NavMeshPathStatus::Invalid;
}

}  // namespace engine
