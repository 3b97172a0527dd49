/*
 * Turns boxes, meshes and single triangles into one flat list of world-space triangles, plus
 * upright prisms for obstacles. AddBox reduces a box to a mesh of eight corners, AddMesh
 * transforms and checks the triangles and passes them to AddTriangle, and for obstacles it hands
 * the same corners to AddObstacleVolume, which takes their convex hull seen from above.
 */
#include "engine/navigation/NavMeshBuildInput.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, 0 when the three
// lie in a line.
float Turn(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points (monotone chain), without collinear points.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (points.size() < 3) return {};
    std::vector<Vector2> hull(2 * points.size());
    std::size_t k = 0;
    // Builds the lower side from left to right, dropping the last point while it fails to make a
    // strict left turn. Of (0,0), (0,2), (1,0), (2,0) it leaves (0,0) and (2,0), as (0,2) turns
    // right and (1,0) lies in line.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // `lower` keeps this pass back along the upper side from removing points of the lower one. It
    // ends on the starting point again, which the resize to k - 1 cuts off.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull.size() >= 3 ? hull : std::vector<Vector2>{};
}

}  // namespace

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

void NavMeshBuildInput::AddObstacleVolume(const std::vector<Vector3>& points) {
    NavMeshVolume volume;
    std::vector<Vector2> footprint;
    for (const Vector3& point : points) footprint.emplace_back(point.x, point.z);
    volume.outline = ConvexHull(std::move(footprint));
    // Fewer than three points, or points in one line, end here, which also keeps the code below
    // from dereferencing end() for an empty list.
    if (volume.outline.empty()) return;
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
    volume.bottom = low->y;
    volume.top = high->y;
    obstacleVolumes.push_back(std::move(volume));
}

void NavMeshBuildInput::AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& meshVertices,
                                const std::vector<int>& meshIndices, NavMeshArea area) {
    const int count = static_cast<int>(meshVertices.size());
    std::vector<Vector3> used;
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        std::array<Vector3, 3> corner;
        bool valid = true;
        for (std::size_t k = 0; k < 3; ++k) {
            const int index = meshIndices[i + k];
            valid = valid && index >= 0 && index < count;
            if (valid) corner[k] = Matrix::MultiplyPoint(localToWorld, meshVertices[static_cast<std::size_t>(index)]);
        }
        if (!valid) continue;
        AddTriangle(corner[0], corner[1], corner[2], area);
        used.insert(used.end(), corner.begin(), corner.end());
    }
    if (area == NavMeshArea::Obstacle) AddObstacleVolume(used);
}

}  // namespace engine
