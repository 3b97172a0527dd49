#pragma once

#include "engine/math/Vector.h"

namespace engine {

// The running world's ambient light and linear distance fog. Fog blends a surface towards the
// fog colour from `fogStartDistance` (none) to `fogEndDistance` (all), counted along the
// camera's view from its position; the camera's clear colour is not fogged. Main thread only.
struct RenderSettings {
    Color ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f, 1.0f};
    float fogStartDistance = 20.0f;
    float fogEndDistance = 120.0f;

    static RenderSettings& Current();
};

}  // namespace engine
