#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace engine {

// What a piece of scenery is to the walkers: ground they may stand on, or solid they go around.
enum class NavMeshArea : std::uint8_t { Walkable, Obstacle };

// An upright prism the mesh never enters: a convex outline seen from above (x, z) between two
// heights.
struct NavMeshVolume {
    std::vector<Vector2> outline;
    float bottom = 0.0f;
    float top = 0.0f;
};

// World-space triangles the navigation mesh is built from, each with its area, and the solid
// volumes of obstacles. A triangle's front is clockwise seen from outside (the engine's winding);
// only the front of a walkable triangle is stood on, and walkable faces too steep to stand on
// (walls) count as obstacles. Triangles alone describe surfaces, not solids: the ground inside a
// tall obstacle would stay walkable, so obstacle boxes and meshes also add the prism around them
// (for a concave mesh, around its convex outline).
struct NavMeshBuildInput {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three vertex numbers per triangle
    std::vector<NavMeshArea> areas;  // one per triangle
    std::vector<NavMeshVolume> obstacleVolumes;

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavMeshArea area);
    // A box of `size` around `center` in the frame of `localToWorld` (scale included).
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size, NavMeshArea area);
    // A triangle mesh in the frame of `localToWorld`; triangles with an index out of range are skipped.
    void AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& meshVertices,
                 const std::vector<int>& meshIndices, NavMeshArea area);

    // The prism around `points`; fewer than three points that are not all in a line add nothing.
    void AddObstacleVolume(const std::vector<Vector3>& points);

    int triangleCount() const { return static_cast<int>(areas.size()); }
};

}  // namespace engine
