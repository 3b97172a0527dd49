/*
 * Finds the settings in the current world's RenderSystem, so they change with the world.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return World::Current().GetSystem<RenderSystem>().settings(); }

}  // namespace engine
