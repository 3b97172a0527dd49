#pragma once

#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

// Detour tile data allocated with dtAlloc; whoever takes `data` frees it with dtFree (a dtNavMesh
// given DT_TILE_FREE_DATA does so itself).
struct NavMeshTileData {
    unsigned char* data = nullptr;
    int size = 0;
};

// Voxelises the scenery with Recast and cuts it into the polygons of one Detour tile.
class NavMeshBuilder {
public:
    // Empty data (logged) when the input holds no walkable ground or a build stage fails.
    static NavMeshTileData Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
};

}  // namespace engine
