#pragma once

#include "engine/core/GameObject.h"

class Game;

// What the town and survival scenes share: the hub with the spawner (and its two parents), the
// interface with its quit board, the sound service, the ads and billboard services, the
// play-mode switcher and the start screen, all wired into the hub's scene fields.
class LevelScene {
public:
    // Builds the shared objects; the hub's level list is the town's 24 levels.
    static Game& Build(bool survivalMode);
};
