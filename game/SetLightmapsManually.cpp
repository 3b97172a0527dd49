/*
 * Runs the lightmap commands whose flags are set, once a frame, in the order set, get, array. With
 * set and get both raised, get therefore reads back what set has just written to the renderer.
 * Each flag is cleared before its work, so a command runs once even if it finds nothing to do.
 */
#include "game/SetLightmapsManually.h"

#include "engine/core/Transform.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Renderer.h"

void SetLightmapsManually::Update() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (m_setLightmapValues) {
        m_setLightmapValues = false;
        if (renderer) {
            renderer->SetLightmapIndex(m_lightmapIndex);
            // Tiling goes in x and y, offset in z and w; the get command below unpacks the same
            // order.
            renderer->SetLightmapScaleOffset(
                engine::Vector4(m_lightmapTilingX, m_lightmapTilingY, m_lightmapOffsetX, m_lightmapOffsetY));
        }
    }
    if (m_getLightmapValues) {
        m_getLightmapValues = false;
        if (renderer) {
            m_lightmapIndex = renderer->lightmapIndex();
            const engine::Vector4 scaleOffset = renderer->lightmapScaleOffset();
            m_lightmapTilingX = scaleOffset.x;
            m_lightmapTilingY = scaleOffset.y;
            m_lightmapOffsetX = scaleOffset.z;
            m_lightmapOffsetY = scaleOffset.w;
        }
    }
    if (m_setLightmapArray) {
        m_setLightmapArray = false;
        if (!m_lightmapArray.empty()) {
            std::vector<engine::LightmapData> lightmaps;
            for (const auto& texture : m_lightmapArray) lightmaps.push_back({texture, nullptr});
            engine::LightmapSettings::SetLightmaps(std::move(lightmaps));
        }
    }
}
