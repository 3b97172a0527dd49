#pragma once

#include "apps/snowfight/Options.h"

namespace engine {
class World;
}

// Plays the loaded scene in a desktop window drawn by the OpenGL renderer, the desktop standing
// in for the headset (see engine::sdk::DesktopHeadset), with the sound through the desktop's
// device unless --audio-out takes it. In the town a level starts at once (--level, default 0);
// with --autoplay the built-in player plays it at real speed for anyone to watch. With --phone
// the phone rig plays in the mode given, taken on its start screen; the left mouse button held is
// a finger on the screen where the cursor shows. F12 saves a screenshot into the data folder.
// Runs until the window is closed (autoplay: until the level ends). Returns the program's exit
// code: 2 when there is no display or no OpenGL 3.3, or the start screen did not take the mode.
int RunInWindow(engine::World& world, const Options& options);
