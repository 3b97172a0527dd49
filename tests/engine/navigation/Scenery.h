#pragma once

#include <glm/mat4x4.hpp>

#include "engine/navigation/NavMeshBuildInput.h"

namespace engine::test {

// A flat walkable square of 2 * halfSize metres whose top is at y = 0.
inline void AddGround(NavMeshBuildInput& input, float halfSize) {
    input.AddBox(Matrix4x4(1.0f), Vector3(0.0f, -0.25f, 0.0f), Vector3(2.0f * halfSize, 0.5f, 2.0f * halfSize),
                 NavMeshArea::Walkable);
}

// A 3 m high obstacle standing on the ground, `size` across (x, z) around `center` (x, z).
inline void AddBlock(NavMeshBuildInput& input, const Vector2& center, const Vector2& size) {
    input.AddBox(Matrix4x4(1.0f), Vector3(center.x, 1.5f, center.y), Vector3(size.x, 3.0f, size.y),
                 NavMeshArea::Obstacle);
}

}  // namespace engine::test
