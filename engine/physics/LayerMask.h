#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers, shared by the whole program. Layers 0, 1, 2, 4 and 5 start as
// "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI"; the others have no name.
class LayerMask {
public:
    static constexpr int LayerCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    // Layers out of range are refused (logged).
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
