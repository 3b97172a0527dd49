#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Terrain.h"

// Coarsens the terrain on its object at start: height-map detail no finer than level 3.
class TerrainLod : public engine::Component {
public:
    static constexpr int kMaximumLod = 3;

    engine::Ref<engine::Terrain> myTerrain;

    void Start() override;
};
