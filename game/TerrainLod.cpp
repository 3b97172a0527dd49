/*
 * Passes the level limit once to the terrain beside it, if any.
 */
#include "game/TerrainLod.h"

void TerrainLod::Start() {
    myTerrain = GetComponent<engine::Terrain>();
    if (myTerrain) myTerrain->SetHeightmapMaximumLOD(kMaximumLod);
}
