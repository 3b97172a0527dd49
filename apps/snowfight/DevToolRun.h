#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

// The scripted session of one development tool ("enemy", "ragdoll", "spin" or "skeleton") in the
// loaded town: the tool is placed in front of the player, the space key is pressed by a script,
// and `report` receives a line for each step and what it did. Frames are 1/60 s of game time on
// the calling (main) thread, so a seed gives the same session every time. Returns the program's
// exit code: 2 for an unknown tool or a scene without the hub.
int RunDevTool(engine::World& world, const std::string& tool, const std::function<void(const std::string&)>& report);
