#pragma once

#include "apps/snowfight/Options.h"

namespace engine {
class World;
}

// Runs a loaded scene as the options ask, printing the hub's state changes: the menu, then
// (with a level) InitLevel, the level's play time (or, when it ended sooner, whether it was
// finished or failed and after how long), QuitToMenu, and finally QuitGame, which saves
// the record. Returns the program's exit code.
int RunLoadedScene(engine::World& world, const Options& options);
