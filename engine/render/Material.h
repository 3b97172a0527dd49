#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Shader;
class Texture;

// A shader with its property values. Materials are assets shared through std::shared_ptr;
// copying one makes an independent instance. Property names are the shader's ("_Color",
// "_MainTex", "_Mask", ...). Main thread only.
class Material {
public:
    // A null shader takes the fallback shader.
    explicit Material(const Shader* shader);
    // Finds the shader by name (see Shader::Find: a missing one warns and falls back).
    explicit Material(const std::string& shaderName);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const Shader& shader() const { return *m_shader; }
    void SetShader(const Shader* shader);

    // "_Color", white until set.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    // "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    // Getters fall back to the global property of that name, then to white / 0 / null.
    void SetColor(const std::string& name, const Color& color) { m_colors[name] = color; }
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    float GetFloat(const std::string& name) const;
    // The material shares ownership of the texture.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { m_textures[name] = std::move(texture); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // Makes this material the one immediate-mode drawing uses until the next SetPass. False
    // (and nothing changes) when the shader has no such pass.
    [[nodiscard]] bool SetPass(int pass) const;

private:
    std::string m_name;
    const Shader* m_shader;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
};

}  // namespace engine
