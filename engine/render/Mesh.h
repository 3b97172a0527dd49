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

    Bounds bounds() const;

    // A box of that size around the origin.
    static std::shared_ptr<const Mesh> Box(const Vector3& size);
    static std::shared_ptr<const Mesh> Sphere(float radius);
    // Upright along y, `height` from end to end (at least the diameter), around the origin.
    static std::shared_ptr<const Mesh> Capsule(float radius, float height);
    // A 1 x 1 square in the x-y plane facing -z (towards a camera looking along +z), its
    // texture upright.
    static std::shared_ptr<const Mesh> Quad();
};

}  // namespace engine
