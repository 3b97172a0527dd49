#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {
class Material;
}

// How the scenes' objects look: a mesh renderer with one shared material each, and the
// palette of the town. The renderer draws them; headless runs only keep them as state.
class Looks {
public:
    // Lit by the scene's light.
    static std::shared_ptr<engine::Material> Lit(const char* name, const engine::Color& color);
    static void Show(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material);
    // The sky, the light and the haze of the level scenes.
    static void BuildLighting();

    static constexpr engine::Color kSky{0.62f, 0.75f, 0.88f, 1.0f};
    static constexpr engine::Color kSnow{0.93f, 0.95f, 0.98f, 1.0f};
};
