/*
 * Forwards the screen size to the current world's RenderSystem and stores nothing here, so the
 * answer follows whichever world is current.
 */
#include "engine/render/Screen.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

int Screen::width() { return World::Current().GetSystem<RenderSystem>().screenWidth(); }

int Screen::height() { return World::Current().GetSystem<RenderSystem>().screenHeight(); }

void Screen::SetResolution(int width, int height) {
    World::Current().GetSystem<RenderSystem>().SetScreenSize(width, height);
}

}  // namespace engine
