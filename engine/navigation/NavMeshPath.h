#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // reaches the goal
    Partial,   // the goal cannot be reached; ends at the reachable point nearest to it
    Invalid,   // no path (start or goal not on the mesh)
};

// A path over the navigation mesh as the corners an agent walks through, start and end included.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    // Sum of the straight legs between the corners.
    float Length() const;
};

}  // namespace engine
