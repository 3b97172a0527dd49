/*
 * Keeps one table of 32 layer names for the whole process and turns names into numbers and masks
 * by searching it. A rename shows in the next lookup.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = [] {
        std::array<std::string, LayerMask::LayerCount> initial;
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match layer 3.
    if (name.empty()) return -1;
    for (int layer = 0; layer < LayerCount; ++layer) {
        // If two layers share a name, the lower number wins.
        if (Names()[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < LayerCount ? Names()[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Error("There is no layer " + std::to_string(layer));
        return;
    }
    Names()[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        // "Water" and "UI" give 16 | 32 = 48; unsigned because layer 31 needs the top bit.
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
