/*
 * Reads and sets the screen size kept in the current world's InputSystem, so each world has its
 * own.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

int Screen::width() { return World::Current().GetSystem<InputSystem>().screenWidth; }

int Screen::height() { return World::Current().GetSystem<InputSystem>().screenHeight; }

float Screen::aspect() {
    const int h = height();
    return h > 0 ? static_cast<float>(width()) / static_cast<float>(h) : 1.0f;
}

// Negative sizes are stored as 0, and a height of 0 makes aspect() return 1 instead of dividing by
// it.
void Screen::SetResolution(int width, int height) {
    auto& input = World::Current().GetSystem<InputSystem>();
    input.screenWidth = std::max(width, 0);
    input.screenHeight = std::max(height, 0);
}

}  // namespace engine
