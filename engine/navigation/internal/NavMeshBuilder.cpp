/*
 * Builds the data of one Detour tile from triangles and obstacle volumes. Build runs the stages in
 * a fixed order: Rasterise fills a voxel heightfield and filters it, Regions shrinks the walkable
 * space and splits it, Recast's contour, polygon and detail steps follow, and CreateTile packs the
 * result for Detour. The stages share one rcConfig and read what earlier ones made, and a failed
 * one leaves a null pointer or false that makes Build return empty data.
 */
#include "engine/navigation/internal/NavMeshBuilder.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// The only polygon flag: ground an agent may cross.
constexpr unsigned short kWalkFlag = 1;

template <auto Free>
struct Freer {
    // Lets unique_ptr release each Recast object with its own free function, so the early returns
    // below need no cleanup.
    template <class T>
    void operator()(T* object) const { Free(object); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcFreePolyMeshDetail>>;

// Passes Recast's own error messages on to the game's log.
class RecastLog : public rcContext {
protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) Log::Error("Navigation mesh build: " + std::string(message, length));
    }
};

rcConfig MakeConfig(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    // From here sizes become whole cells, rounded to the strict side: headroom and radius up,
    // climb down. With 0.1 m cells a height of 2.05 m needs 21 cells and a climb of 0.45 m allows
    // 4.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
    // The radius counts horizontal cells: 0.5 m at 0.2 m per cell is 2.5, so 3 cells or 0.6 m are
    // kept free.
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = static_cast<int>(20.0f / (config.cs * config.cs));
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    // Reads the first vertex, so the input must not be empty; Build checks for triangles before
    // calling.
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Rasterises the triangles; walkable faces too steep to stand on count as obstacles.
Heightfield Rasterise(rcContext& context, const rcConfig& config, const NavMeshBuildInput& input) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch)) {
        return nullptr;
    }
    std::vector<unsigned char> areas;
    // A separate array of areas, because rcClearUnwalkableTriangles writes its verdict into the
    // one it is given.
    for (NavMeshArea area : input.areas) {
        areas.push_back(area == NavMeshArea::Walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    const float* vertices = &input.vertices[0].x;
    const int vertexCount = static_cast<int>(input.vertices.size());
    // Compares the upward part of each triangle's normal with the slope limit, so downward faces
    // such as a box's underside lose their walkable area too.
    rcClearUnwalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, input.indices.data(),
                               input.triangleCount(), areas.data());
    // The climb also serves as the merge threshold: where spans join with tops that close, the
    // walkable area wins over the obstacle one.
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, input.indices.data(), areas.data(),
                              input.triangleCount(), *solid, config.walkableClimb)) {
        return nullptr;
    }
    // Obstacles stay obstacles however low they are, so no low-obstacle filter here.
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    return solid;
}

// Ground inside an obstacle's volume (its floor or its roof) is not walked on.
void MarkObstacleVolumes(rcContext& context, const rcConfig& config, const NavMeshBuildInput& input,
                         rcCompactHeightfield& compact) {
    for (const NavMeshVolume& volume : input.obstacleVolumes) {
        std::vector<float> outline;
        // The outline is seen from above, so its y is the world's z and goes third.
        for (const Vector2& point : volume.outline) outline.insert(outline.end(), {point.x, volume.bottom, point.y});
        // One cell height is added at both ends because span heights are rounded to whole cells; a
        // volume from 0 to 1 m marks -0.1 to 1.1 m at 0.1 m cells.
        rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(volume.outline.size()),
                             volume.bottom - config.ch, volume.top + config.ch, RC_NULL_AREA, compact);
    }
}

// Walkable space kept `walkableRadius` from every edge, split into regions.
CompactHeightfield Regions(rcContext& context, const rcConfig& config, const NavMeshBuildInput& input,
                           rcHeightfield& solid) {
    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, solid, *compact)) {
        return nullptr;
    }
    // Comes before the erosion, so that the agent's radius is kept from these volumes as well as
    // from walls and ledges.
    MarkObstacleVolumes(context, config, input, *compact);
    const bool built = rcErodeWalkableArea(&context, config.walkableRadius, *compact) &&
                       rcBuildDistanceField(&context, *compact) &&
                       rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea);
    return built ? std::move(compact) : nullptr;
}

NavMeshTileData CreateTile(const rcConfig& config, const rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                           const NavMeshBuildSettings& settings) {
    // Detour's query filters pass over a polygon whose flags share no bit with the filter, so each
    // polygon needs this flag to be walked on.
    std::vector<unsigned short> flags(static_cast<std::size_t>(polys.npolys), kWalkFlag);
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = flags.data();
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Metres here, unlike the cell counts of the same names in rcConfig.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    NavMeshTileData tile;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) return {};
    return tile;
}

}  // namespace

NavMeshTileData NavMeshBuilder::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    if (input.triangleCount() == 0) {
        Log::Warning("Navigation mesh build: no scenery to build from");
        return {};
    }
    RecastLog context;
    const rcConfig config = MakeConfig(input, settings);
    Heightfield solid = Rasterise(context, config, input);
    CompactHeightfield compact = solid ? Regions(context, config, input, *solid) : nullptr;
    // The compact form replaces the heightfield from here on, so its memory is freed before the
    // later stages.
    solid.reset();
    // Each allocation depends on the one before, so a non-null `detail` proves that compact,
    // contours and polys exist as well.
    ContourSet contours(compact ? rcAllocContourSet() : nullptr);
    PolyMesh polys(contours ? rcAllocPolyMesh() : nullptr);
    PolyMeshDetail detail(polys ? rcAllocPolyMeshDetail() : nullptr);
    const bool built = detail &&
                       rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                                       *contours) &&
                       rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) &&
                       rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                             config.detailSampleMaxError, *detail);
    if (!built || polys->npolys == 0) {
        Log::Warning("Navigation mesh build: the scenery gives no walkable ground");
        return {};
    }
    return CreateTile(config, *polys, *detail, settings);
}

}  // namespace engine
