#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static scenery as a triangle mesh in the object's local frame: `indices` hold three vertex
// numbers per triangle. Meant for scenery and kinematic bodies; on a dynamic body it collides as
// the convex hull of its vertices. Indices out of range or a count not divisible by three are
// refused (logged) and leave the mesh as it was. Rays meet a triangle (a, b, c) only from the side
// that (b - a) x (c - a) points to.
class MeshCollider final : public Collider {
public:
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

    Vector3 ShapeCenter(const Vector3& lossyScale) const override;
    // Nothing while the mesh is empty.
    void DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const override;

protected:
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    // The nearest point on the surface: a mesh has no inside.
    Vector3 ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
