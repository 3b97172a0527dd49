#pragma once

#include <vector>

#include "game/SpawnManager.h"

// The town's levels, read from levels/level_00.json .. level_23.json in the packaged assets.
// Throws ContentError, naming the file (and the entry), when one is missing or malformed.
class LevelList {
public:
    static constexpr int kLevelCount = 24;
    // The levels' designed values, without their schedules.
    static std::vector<SpawnManager::Wave> Read();
    // Fills each level's schedule from its file, resolving every entry's `pos` to the
    // NavigationArea node of that name in the running scene and its `spawnObject` to the
    // registered template. Refuses a `pos` without an area, an unknown template, an enemy
    // template without a "head" node and a level without an enemy.
    static void ReadSchedules(std::vector<SpawnManager::Wave>& waves);
};
