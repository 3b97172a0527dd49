#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/math/Vector.h"
#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/internal/NavMeshBuilder.h"

namespace engine {

// A point on the navigation mesh and the polygon it lies on.
struct NavMeshPoint {
    dtPolyRef polygon = 0;
    Vector3 position{0.0f};
};

// One built navigation mesh and the queries on it. Main thread only (the queries share one
// search state).
class NavMeshData {
public:
    // Null (logged) when the input gives no walkable ground.
    static std::unique_ptr<NavMeshData> Create(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
    // The mesh of built tile data, which it takes (freed here when Detour refuses it; logged).
    static std::unique_ptr<NavMeshData> FromTile(const NavMeshTileData& tile, const NavMeshBuildSettings& settings);
    dtNavMesh& detourMesh() { return *m_mesh; }
    dtNavMeshQuery& query() { return *m_query; }
    const dtQueryFilter& filter() const { return m_filter; }
    const NavMeshBuildSettings& settings() const { return m_settings; }
    int polygonCount() const;

    // The nearest mesh point within the box of `halfExtents` around `point`.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, NavMeshPoint& found);
    // The nearest mesh point, searching ever wider boxes; false only for an empty mesh.
    bool FindNearestAnywhere(const Vector3& point, NavMeshPoint& found);
    // Into `path`, whose corner storage is reused: agents search again as they change course.
    void FindPath(const NavMeshPoint& from, const NavMeshPoint& to, NavMeshPath& path);

private:
    using Mesh = std::unique_ptr<dtNavMesh, decltype(&dtFreeNavMesh)>;
    using Query = std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)>;
    NavMeshData(Mesh mesh, Query query, const NavMeshBuildSettings& settings);

    Mesh m_mesh;
    Query m_query;
    dtQueryFilter m_filter;
    NavMeshBuildSettings m_settings;
};

}  // namespace engine
