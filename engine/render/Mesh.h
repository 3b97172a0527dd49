#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

// A triangle mesh in an object's own space: positions with their normals and texture
// coordinates, three indices a triangle. Meshes are assets, shared through std::shared_ptr and
// not changed once built, so a renderer may keep a copy of them on the graphics card.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    // The box around the vertices, in the mesh's own space: worked out once, as it is built.
    Bounds bounds() const { return m_bounds; }

    // A box of that size around the origin.
    static std::shared_ptr<const Mesh> Box(const Vector3& size);
    static std::shared_ptr<const Mesh> Sphere(float radius);
    // Upright along y, `height` from end to end (at least the diameter), around the origin.
    static std::shared_ptr<const Mesh> Capsule(float radius, float height);
    // A 1 x 1 square in the x-y plane facing -z (towards a camera looking along +z), its
    // texture upright.
    static std::shared_ptr<const Mesh> Quad();

private:
    // Only the factories make meshes, so that every mesh's bounds are those of its vertices.
    Mesh() = default;
    template <class Fill>
    static std::shared_ptr<const Mesh> Build(const Fill& fill);

    Bounds m_bounds;
};

}  // namespace engine
