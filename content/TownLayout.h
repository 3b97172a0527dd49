#pragma once

#include "engine/core/Transform.h"

// The town's scenery and places, with the player standing at the origin looking down the street
// (+z): the ground and the buildings and props as static colliders marked for the navigation
// mesh, the waypoint areas in front of the player (8 to 30 m away), and the checkpoints parent
// whose only child is the stand point.
class TownLayout {
public:
    // Builds it all in the running scene and returns the checkpoints parent.
    static engine::Transform& Build();
};
