#pragma once

#include <memory>
#include <vector>

namespace engine {

class Texture;

// One baked lightmap: its colour map and optional direction map (shared with the scene).
struct LightmapData {
    std::shared_ptr<Texture> lightmapColor;
    std::shared_ptr<Texture> lightmapDir;
};

// The running world's lightmaps; a renderer's lightmap index points into them. Main thread only.
class LightmapSettings {
public:
    static const std::vector<LightmapData>& lightmaps();
    static void SetLightmaps(std::vector<LightmapData> lightmaps);
};

}  // namespace engine
