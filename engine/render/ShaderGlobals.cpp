/*
 * Reads global shader values with a default for missing names; lookups insert nothing, so HasColor
 * stays false after a GetColor miss.
 */
#include "engine/render/ShaderGlobals.h"

namespace engine {

namespace {

template <class Map, class Value>
Value FindOr(const Map& map, const std::string& name, Value otherwise) {
    const auto found = map.find(name);
    return found == map.end() ? otherwise : found->second;
}

}  // namespace

float ShaderGlobals::GetFloat(const std::string& name) const { return FindOr(m_floats, name, 0.0f); }

Color ShaderGlobals::GetColor(const std::string& name) const { return FindOr(m_colors, name, Color::clear); }

std::shared_ptr<Texture> ShaderGlobals::GetTexture(const std::string& name) const {
    // Spelled out as a typed null because FindOr deduces its return type from this argument.
    return FindOr(m_textures, name, std::shared_ptr<Texture>());
}

}  // namespace engine
