/*
 * Holds the program-wide list of shaders and passes global shader properties on to the current
 * world. Find, Exists and Register all search the list through Lookup, so a name is entered once
 * by Register. The shaders outlast any world, while global values live in that world's
 * RenderSystem.
 */
#include "engine/render/Shader.h"

#include <deque>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Must stay among the built-in names below: fallback() looks it up like any other name and would
// return null without it.
constexpr std::string_view kFallbackName = "Unlit/Color";

// A deque keeps every shader at its address as the registry grows.
std::deque<Shader>& Registry() {
    // Built on first use, so a Register call from another file's static initialiser still finds
    // the built-in names in place.
    static std::deque<Shader> shaders = [] {
        std::deque<Shader> builtIn;
        for (std::string_view opaque : {"Unlit/Color", "Standard", "Unlit/Texture", "Skybox/Cubemap"}) {
            builtIn.emplace_back(std::string(opaque), false);
        }
        for (std::string_view blended : {"Unlit/Transparent", "Unlit/Transparent Color", "Sprites/Default",
                                         "UI/Default", "Particles/Standard Unlit", "Oculus/Unlit Transparent Color"}) {
            builtIn.emplace_back(std::string(blended), true);
        }
        return builtIn;
    }();
    return shaders;
}

// A linear search with an exact, case-sensitive match; null when the name is absent.
const Shader* Lookup(std::string_view name) {
    for (const Shader& shader : Registry()) {
        if (shader.name() == name) return &shader;
    }
    return nullptr;
}

ShaderGlobals& Globals() { return World::Current().GetSystem<RenderSystem>().globals(); }

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    if (const Shader* shader = Lookup(name)) return shader;
    Log::Warning("Shader '" + std::string(name) + "' not found; using '" + std::string(kFallbackName) + "'");
    return fallback();
}

bool Shader::Exists(std::string_view name) { return Lookup(name) != nullptr; }

const Shader* Shader::Register(std::string_view name, bool transparent) {
    // For a name already present the transparent argument is ignored, and the first registration's
    // value stands.
    if (const Shader* shader = Lookup(name)) return shader;
    return &Registry().emplace_back(std::string(name), transparent);
}

const Shader* Shader::fallback() { return Lookup(kFallbackName); }

void Shader::SetGlobalFloat(const std::string& name, float value) { Globals().SetFloat(name, value); }
float Shader::GetGlobalFloat(const std::string& name) { return Globals().GetFloat(name); }
void Shader::SetGlobalColor(const std::string& name, const Color& value) { Globals().SetColor(name, value); }
Color Shader::GetGlobalColor(const std::string& name) { return Globals().GetColor(name); }
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    Globals().SetTexture(name, std::move(texture));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& name) { return Globals().GetTexture(name); }

}  // namespace engine
