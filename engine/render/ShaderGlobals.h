/*
 * Stores named floats, colours and textures in three separate maps, so one name can hold a value
 * of each kind at once.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Texture;

// The global shader properties of one world (see Shader::SetGlobalFloat).
class ShaderGlobals {
public:
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value) { m_colors[name] = value; }
    Color GetColor(const std::string& name) const;
    // Tells an unset colour from one set to Color::clear, which GetColor reports alike.
    bool HasColor(const std::string& name) const { return m_colors.contains(name); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { m_textures[name] = std::move(texture); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

private:
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    // Each entry keeps its texture alive until the name is set again or this object is destroyed.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
};

}  // namespace engine
