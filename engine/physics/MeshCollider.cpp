/*
 * Stores a triangle mesh and answers bounds and nearest-point questions about it, multiplying
 * vertices by the scale as it goes. SetMesh is the one place that changes the arrays, and its
 * index check is what lets the later loops index without testing.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <limits>

#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Dot products tell which corner or edge region p lies in, and the interior is what remains. With
// a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.5,-1,0), vc is -1 and the edge ab yields
// (0.5,0,0).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the unscaled weights of a, b and c; dividing by their sum makes them add
    // up to 1.
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    const bool inRange = std::all_of(indices.begin(), indices.end(), [&](int index) {
        // The sign is tested first, since a negative index would become huge in the cast.
        return index >= 0 && static_cast<std::size_t>(index) < vertices.size();
    });
    if (indices.size() % 3 != 0 || !inRange) {
        Log::Error("MeshCollider mesh refused: indices must come in threes and name existing vertices");
        return;
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

Vector3 MeshCollider::ShapeCenter(const Vector3& /*lossyScale*/) const { return Vector3(0.0f); }

void MeshCollider::DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const {
    builder.Mesh(m_vertices, m_indices, lossyScale);
}

Bounds MeshCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    if (m_vertices.empty()) return {};
    // Starting at a vertex keeps the local origin out of the box unless the mesh reaches it.
    Bounds box{m_vertices.front() * lossyScale, Vector3(0.0f)};
    for (const Vector3& vertex : m_vertices) box.Encapsulate(vertex * lossyScale);
    return box;
}

Vector3 MeshCollider::ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const {
    // With no triangles the query point itself comes back.
    Vector3 best = point;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        const Vector3 candidate =
            ClosestOnTriangle(point, m_vertices[m_indices[i]] * lossyScale, m_vertices[m_indices[i + 1]] * lossyScale,
                              m_vertices[m_indices[i + 2]] * lossyScale);
        const float distance = glm::distance(candidate, point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

}  // namespace engine
