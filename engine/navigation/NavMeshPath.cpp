/*
 * Adds up the distances between neighbouring corners; none or one corner gives 0.
 */
#include "engine/navigation/NavMeshPath.h"

#include <cstddef>

namespace engine {

float NavMeshPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace engine
