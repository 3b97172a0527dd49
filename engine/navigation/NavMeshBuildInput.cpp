#include "engine/navigation/NavMeshBuildInput.h"

#include <array>
#include <cstddef>

namespace engine {

void NavMeshBuildInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavMeshArea area) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    areas.push_back(area);
}

void NavMeshBuildInput::AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                               NavMeshArea area) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners.push_back(center + sign * size);
    }
    // Two triangles per face, corners numbered by their x (1), y (2) and z (4) bits, wound
    // clockwise seen from outside.
    static const std::vector<int> faces = {
        0, 1, 5, 0, 5, 4,  // bottom (y-)
        2, 6, 7, 2, 7, 3,  // top (y+)
        0, 2, 3, 0, 3, 1,  // back (z-)
        4, 5, 7, 4, 7, 6,  // front (z+)
        0, 4, 6, 0, 6, 2,  // left (x-)
        1, 3, 7, 1, 7, 5,  // right (x+)
    };
    AddMesh(localToWorld, corners, faces, area);
}

void NavMeshBuildInput::AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& meshVertices,
                                const std::vector<int>& meshIndices, NavMeshArea area) {
    const int count = static_cast<int>(meshVertices.size());
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        std::array<Vector3, 3> corner;
        bool valid = true;
        for (std::size_t k = 0; k < 3; ++k) {
            const int index = meshIndices[i + k];
            valid = valid && index >= 0 && index < count;
            if (valid) corner[k] = Matrix::MultiplyPoint(localToWorld, meshVertices[static_cast<std::size_t>(index)]);
        }
        if (valid) AddTriangle(corner[0], corner[1], corner[2], area);
    }
}

}  // namespace engine
