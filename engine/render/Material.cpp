/*
 * Resolves a material's shader and property values. A getter looks in the material's own map first
 * and then in the render system's globals, so it needs the current world only for values the
 * material lacks. SetPass copies the shader's name and transparency and the material's colour into
 * the immediate-mode state, so later changes need another SetPass to show there.
 */
#include "engine/render/Material.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {

// Null is replaced here and in SetShader because shader() and SetPass dereference m_shader
// unchecked.
Material::Material(const Shader* shader) : m_shader(shader ? shader : Shader::fallback()) {}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

void Material::SetShader(const Shader* shader) { m_shader = shader ? shader : Shader::fallback(); }

Color Material::GetColor(const std::string& name) const {
    if (const auto found = m_colors.find(name); found != m_colors.end()) return found->second;
    const ShaderGlobals& globals = World::Current().GetSystem<RenderSystem>().globals();
    return globals.HasColor(name) ? globals.GetColor(name) : Color::white;
}

float Material::GetFloat(const std::string& name) const {
    if (const auto found = m_floats.find(name); found != m_floats.end()) return found->second;
    return World::Current().GetSystem<RenderSystem>().globals().GetFloat(name);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    // A texture set to null is found too, and hides the global one.
    if (const auto found = m_textures.find(name); found != m_textures.end()) return found->second;
    return World::Current().GetSystem<RenderSystem>().globals().GetTexture(name);
}

bool Material::HasProperty(const std::string& name) const {
    // Checks only the material's own values, so a property that exists just as a global gives
    // false.
    return m_colors.contains(name) || m_floats.contains(name) || m_textures.contains(name);
}

bool Material::SetPass(int pass) const {
    if (pass < 0 || pass >= m_shader->passCount()) return false;
    World::Current().GetSystem<RenderSystem>().immediate().SetMaterial(*this);
    return true;
}

}  // namespace engine
