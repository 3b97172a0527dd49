/*
 * Turns tile data from NavMeshBuilder into a Detour mesh with a query object bound to it, then
 * answers nearest-point and path searches on that pair. A path search takes points that already
 * carry a polygon, so callers run a nearest-point search first and hand its results on. All
 * searches go through the one query object and the same filter.
 */
#include "engine/navigation/internal/NavMeshData.h"

#include <array>

#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Caps the nodes one search may open; a search that runs out still succeeds, with a path to the
// closest polygon it reached.
constexpr int kSearchNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxPathCorners = 256;

}  // namespace

std::unique_ptr<NavMeshData> NavMeshData::Create(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    const NavMeshTileData tile = NavMeshBuilder::Build(input, settings);
    if (!tile.data) return nullptr;
    return FromTile(tile, settings);
}

std::unique_ptr<NavMeshData> NavMeshData::FromTile(const NavMeshTileData& tile, const NavMeshBuildSettings& settings) {
    Mesh mesh(dtAllocNavMesh(), &dtFreeNavMesh);
    // On success the mesh owns the tile's memory and frees it when destroyed, so the later failure
    // return must not free it again.
    if (!mesh || dtStatusFailed(mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
        dtFree(tile.data);
        Log::Error("Navigation mesh build: Detour refused the mesh");
        return nullptr;
    }
    Query query(dtAllocNavMeshQuery(), &dtFreeNavMeshQuery);
    if (!query || dtStatusFailed(query->init(mesh.get(), kSearchNodes))) {
        Log::Error("Navigation mesh build: no memory for path searches");
        return nullptr;
    }
    return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(mesh), std::move(query), settings));
}

NavMeshData::NavMeshData(Mesh mesh, Query query, const NavMeshBuildSettings& settings)
    : m_mesh(std::move(mesh)), m_query(std::move(query)), m_settings(settings) {}

int NavMeshData::polygonCount() const {
    // The cast picks the public const overload of getTile; the non-const one is private. The mesh
    // holds a single tile, at index 0.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*m_mesh).getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMeshData::FindNearest(const Vector3& point, const Vector3& halfExtents, NavMeshPoint& found) {
    NavMeshPoint nearest;
    const dtStatus status = m_query->findNearestPoly(&point.x, &halfExtents.x, &m_filter, &nearest.polygon,
                                                     &nearest.position.x);
    // Detour reports success with polygon 0 when the box holds nothing, so both are checked;
    // `found` stays untouched on failure.
    if (dtStatusFailed(status) || nearest.polygon == 0) return false;
    found = nearest;
    return true;
}

bool NavMeshData::FindNearestAnywhere(const Vector3& point, NavMeshPoint& found) {
    // Half extents: a mesh 10 units away is missed at 2 and found at 16, so near points cost only
    // a small search.
    for (float reach : {2.0f, 16.0f, 128.0f, 1024.0f}) {
        if (FindNearest(point, Vector3(reach), found)) return true;
    }
    return false;
}

void NavMeshData::FindPath(const NavMeshPoint& from, const NavMeshPoint& to, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int polygonCount = 0;
    const dtStatus status = m_query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &m_filter,
                                              polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return;
    // A path that stops short ends at the point of its last polygon nearest to the goal.
    Vector3 end = to.position;
    // Also true when the route needs more than kMaxPathPolygons polygons, since the list is then
    // cut before the goal's.
    const bool partial = polygons[static_cast<std::size_t>(polygonCount - 1)] != to.polygon;
    if (partial) {
        m_query->closestPointOnPoly(polygons[static_cast<std::size_t>(polygonCount - 1)], &to.position.x, &end.x,
                                    nullptr);
    }
    std::array<Vector3, kMaxPathCorners> corners{};
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points, start and end included.
    m_query->findStraightPath(&from.position.x, &end.x, polygons.data(), polygonCount, &corners[0].x, nullptr,
                              nullptr, &cornerCount, kMaxPathCorners);
    path.corners.assign(corners.begin(), corners.begin() + cornerCount);
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

}  // namespace engine
