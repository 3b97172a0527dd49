/*
 * Builds box, sphere, capsule and quad meshes from two generators, one for flat faces and one for
 * rounded bodies. Each factory passes a lambda to Build, which creates the mesh, lets the lambda
 * fill it, then works out the bounds and returns it as const. The generators add a position, a
 * normal and a texture coordinate together, since one index addresses all three lists.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Must be even, so that ring kRings / 2 lies on the equator where AddRounded splits the body.
constexpr int kRings = 12;     // from pole to pole
constexpr int kSegments = 16;  // around the axis

// `right` and `up` are half extents: corner (0, 0) lands at center - right - up and (1, 1) at
// center + right + up. They must not be zero or parallel, and their order sets the facing: right
// +x with up +y gives the normal -z.
void AddFace(Mesh& mesh, const Vector3& center, const Vector3& right, const Vector3& up) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vector3 normal = glm::normalize(glm::cross(up, right));
    const Vector2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& corner : corners) {
        mesh.vertices.push_back(center + right * (corner.x - 0.5f) * 2.0f + up * (corner.y - 0.5f) * 2.0f);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(corner);
    }
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.triangles.push_back(first + index);
}

// A sphere split at its equator, the halves `stretch` apart along y: a capsule, or a sphere
// when the stretch is 0.
void AddRounded(Mesh& mesh, float radius, float stretch) {
    // With 12 rings this makes 14 rows: rows 6 and 7 both lie on the equator, lifted by +stretch/2
    // and -stretch/2, and row 13 is the lower pole.
    for (int ring = 0; ring <= kRings + 1; ++ring) {
        // Ring kRings/2 is repeated so the straight middle part has its own edge.
        const int onSphere = ring <= kRings / 2 ? ring : ring - 1;
        const float polar = std::numbers::pi_v<float> * static_cast<float>(onSphere) / kRings;
        const float lift = ring <= kRings / 2 ? stretch * 0.5f : -stretch * 0.5f;
        // The last column repeats the first one's positions with u = 1 instead of 0, so the
        // texture closes at the seam.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
            const Vector3 normal(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
            mesh.vertices.push_back(normal * radius + Vector3(0.0f, lift, 0.0f));
            mesh.normals.push_back(normal);
            mesh.uv.emplace_back(static_cast<float>(segment) / kSegments, 1.0f - static_cast<float>(ring) / (kRings + 1));
        }
    }
    constexpr auto row = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t ring = 0; ring <= kRings; ++ring) {
        for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
            // `a` and `b` are the same column in neighbouring rows: with 17 vertices a row, ring 1
            // and segment 2 give a = 19 and b = 36.
            const std::uint32_t a = ring * row + segment, b = a + row;
            for (std::uint32_t index : {a, b, a + 1, a + 1, b, b + 1}) mesh.triangles.push_back(index);
        }
    }
}

Bounds BoundsOf(const std::vector<Vector3>& vertices) {
    // front() below needs a vertex, so an empty mesh gets a zero-sized box at the origin.
    if (vertices.empty()) return Bounds::FromCenterSize(Vector3(0.0f), Vector3(0.0f));
    Vector3 low = vertices.front(), high = low;
    for (const Vector3& vertex : vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    return Bounds::FromMinMax(low, high);
}

}  // namespace

// Every renderer given the mesh asks for its bounds: they are worked out once, here.
template <class Fill>
std::shared_ptr<const Mesh> Mesh::Build(const Fill& fill) {
    // Uses new because std::make_shared cannot reach the private constructor.
    std::shared_ptr<Mesh> mesh(new Mesh);
    fill(*mesh);
    mesh->m_bounds = BoundsOf(mesh->vertices);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Box(const Vector3& size) {
    return Build([&](Mesh& mesh) {
        const Vector3 half = size * 0.5f;
        const Vector3 x(half.x, 0, 0), y(0, half.y, 0), z(0, 0, half.z);
        // Each pair is chosen so that cross(up, right) points out of the box, as y cross z = x for
        // the +x face. Swapping a pair would turn both normal and winding inward.
        AddFace(mesh, -z, x, y);
        AddFace(mesh, z, -x, y);
        AddFace(mesh, x, z, y);
        AddFace(mesh, -x, -z, y);
        AddFace(mesh, y, x, z);
        AddFace(mesh, -y, x, -z);
    });
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius) {
    return Build([&](Mesh& mesh) { AddRounded(mesh, radius, 0.0f); });
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height) {
    // The round ends take up 2 * radius of the height: radius 0.5 and height 2 leave a stretch of
    // 1, with the poles at y = 1 and -1. A height below the diameter gives a sphere.
    return Build([&](Mesh& mesh) { AddRounded(mesh, radius, std::max(height - 2.0f * radius, 0.0f)); });
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    // Built on the first call and shared by later ones.
    static const std::shared_ptr<const Mesh> quad =
        Build([](Mesh& mesh) { AddFace(mesh, Vector3(0.0f), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0)); });
    return quad;
}

}  // namespace engine
