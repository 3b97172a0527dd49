/*
 * Reads and replaces the lightmap list kept by the current world's RenderSystem; setting it
 * replaces the whole list, so references to old elements become invalid.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

const std::vector<LightmapData>& LightmapSettings::lightmaps() {
    return World::Current().GetSystem<RenderSystem>().lightmaps();
}

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) {
    World::Current().GetSystem<RenderSystem>().SetLightmaps(std::move(lightmaps));
}

}  // namespace engine
