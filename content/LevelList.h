#pragma once

#include <vector>

#include "game/SpawnManager.h"

// The town's levels, read from levels/level_00.json .. level_23.json in the packaged assets.
// Throws ContentError, naming the file, when one is missing or malformed.
class LevelList {
public:
    static constexpr int kLevelCount = 24;
    static std::vector<SpawnManager::Wave> Read();
};
