/*
 * Forwards to the current World, which holds the size, so nothing is cached here.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

int Screen::width() { return World::Current().screenWidth(); }

int Screen::height() { return World::Current().screenHeight(); }

float Screen::aspect() {
    const int h = height();
    return h > 0 ? static_cast<float>(width()) / static_cast<float>(h) : 1.0f;
}

void Screen::SetResolution(int width, int height) {
    // Negative sizes are stored as 0, so (-5, 600) becomes (0, 600).
    World::Current().SetScreenSize(std::max(width, 0), std::max(height, 0));
}

}  // namespace engine
