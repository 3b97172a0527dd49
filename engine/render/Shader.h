#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

class Texture;

// A named shader program. The engine knows a fixed set of built-in names ("Standard",
// "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Unlit/Transparent Color",
// "Sprites/Default", "UI/Default", "Particles/Standard Unlit", "Skybox/Cubemap",
// "Oculus/Unlit Transparent Color"); games add their own with Register. Shaders live for the
// whole program; pointers to them never dangle. Main thread only.
class Shader {
public:
    // The shader of that name. A missing name logs a warning and gives the fallback shader
    // ("Unlit/Color"), so a material made from it still draws in its colour.
    static const Shader* Find(std::string_view name);
    // True when Find would give the shader of that very name.
    static bool Exists(std::string_view name);
    // Adds a shader name (a repeated name returns the existing one).
    static const Shader* Register(std::string_view name, bool transparent = false);
    static const Shader* fallback();

    // Global properties of the running world, which every material sees (a material's own
    // property of the same name wins). Unset floats read 0, unset textures null.
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(const std::string& name);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static Color GetGlobalColor(const std::string& name);
    // The world shares ownership of the texture.
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> GetGlobalTexture(const std::string& name);

    const std::string& name() const { return m_name; }
    bool transparent() const { return m_transparent; }
    int passCount() const { return 1; }

    Shader(std::string name, bool transparent) : m_name(std::move(name)), m_transparent(transparent) {}

private:
    std::string m_name;
    bool m_transparent;
};

}  // namespace engine
