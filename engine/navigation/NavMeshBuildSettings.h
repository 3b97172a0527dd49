#pragma once

namespace engine {

// How the navigation mesh is cut from the scenery, in metres and degrees. The mesh keeps
// `agentRadius` away from walls and obstacles, so agents up to that radius fit everywhere on it.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;       // highest step walked up
    float maxSlope = 45.0f;      // steepest ground walked on
    float cellSize = 0.2f;       // horizontal resolution of the voxel grid
    float cellHeight = 0.1f;     // vertical resolution
    float minRegionArea = 4.0f;  // square metres; smaller islands are dropped
};

}  // namespace engine
