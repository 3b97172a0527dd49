/*
 * Registers the light with the render system while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { World::Current().GetSystem<RenderSystem>().AddLight(*this); }

void Light::OnDisable() {
    // The world or its render system may already be gone here, so neither is required as in
    // OnEnable.
    if (World* world = World::TryCurrent()) {
        if (auto* system = world->FindSystem<RenderSystem>()) system->RemoveLight(*this);
    }
}

}  // namespace engine
