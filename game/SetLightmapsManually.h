#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

// A hand tool for lightmaps: each of the three flags is a one-shot command, run and cleared on
// the next frame. Set applies the five values to the object's renderer, get reads them back from
// it (both only clear the flag without a renderer), and the array replaces the scene's lightmaps
// with one per texture, in order (an empty array changes nothing).
class SetLightmapsManually : public engine::Component {
public:
    int m_lightmapIndex = 255;
    float m_lightmapTilingX = 1.0f;
    float m_lightmapTilingY = 1.0f;
    float m_lightmapOffsetX = 0.0f;
    float m_lightmapOffsetY = 0.0f;
    bool m_getLightmapValues = false;
    bool m_setLightmapValues = false;
    std::vector<std::shared_ptr<engine::Texture>> m_lightmapArray;
    bool m_setLightmapArray = false;

    void Update() override;
};
