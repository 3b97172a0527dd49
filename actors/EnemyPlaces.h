#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

// Where the enemies look and run: the player camera's node (null without a hub or camera) and
// the stand point, the current checkpoint of the hub's checkpoints (the origin without one).
class EnemyPlaces {
public:
    static engine::Transform* PlayerCamera();
    static engine::Vector3 StandPoint();
};
