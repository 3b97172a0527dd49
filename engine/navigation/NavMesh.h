#pragma once

#include "engine/math/Vector.h"
#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

// The running world's navigation mesh. It is made from the scene's NavMeshSource scenery each
// time a scene loads, read from the data folder when that scenery and the build settings are
// those of the mesh kept there ("navmesh-<scene index>.cache"), else built and kept; tests and
// tools may build it from triangles at any time. Main thread.
class NavMesh {
public:
    // Replaces the mesh; every agent is put back on the new one where its object stands.
    // False (logged) when the input gives no walkable ground, which leaves no mesh.
    [[nodiscard]] static bool Build(const NavMeshBuildInput& input);
    // Rebuilds from the running scene's NavMeshSource scenery; false without any.
    [[nodiscard]] static bool BuildFromScene();
    static void Clear();
    static bool isBuilt();
    // Settings for the builds that follow (scene loads included).
    static const NavMeshBuildSettings& buildSettings();
    static void SetBuildSettings(const NavMeshBuildSettings& settings);

    // The mesh point nearest to `point` within `maxDistance`; false (hit.hit false) when none.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);
    // A path between two points each within 2 m of the mesh; false when its status is Invalid.
    // A goal that cannot be reached gives a Partial path, which counts as found.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
};

}  // namespace engine
