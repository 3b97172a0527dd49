#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

// Hands the scene's fog to every shader as global values ("_FogStart", "_FogEnd", "_FogCube");
// with the fog off its end is pushed out of sight. Applied at start. Main thread only.
class LightingManager : public engine::Component {
public:
    static constexpr float kFogOutOfSight = 10000.0f;

    bool fogEnable = true;
    std::shared_ptr<engine::Texture> fogCube;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;

    void UpdateLighting();
    void Start() override { UpdateLighting(); }
};
