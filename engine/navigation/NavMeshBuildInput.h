#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace engine {

// What a piece of scenery is to the walkers: ground they may stand on, or solid they go around.
enum class NavMeshArea : std::uint8_t { Walkable, Obstacle };

// World-space triangles the navigation mesh is built from, each with its area. A triangle's front
// is clockwise seen from outside (the engine's winding); only the front of a walkable triangle is
// stood on, and walkable faces too steep to stand on (walls) count as obstacles.
struct NavMeshBuildInput {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three vertex numbers per triangle
    std::vector<NavMeshArea> areas;  // one per triangle

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavMeshArea area);
    // A box of `size` around `center` in the frame of `localToWorld` (scale included).
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size, NavMeshArea area);
    // A triangle mesh in the frame of `localToWorld`; triangles with an index out of range are skipped.
    void AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& meshVertices,
                 const std::vector<int>& meshIndices, NavMeshArea area);

    int triangleCount() const { return static_cast<int>(areas.size()); }
};

}  // namespace engine
