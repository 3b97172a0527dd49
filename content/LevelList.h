#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/SpawnManager.h"

// The town's levels, read from levels/level_00.json .. level_23.json in the packaged assets.
// Throws ContentError, naming the file (and the entry and field), when one is missing, is no
// readable file, is malformed, or holds a number outside its range: lives 1 to 99, delays and
// intervals 0 to 600 s, counts 0 to 1,000, goals 0 to 10,000,000.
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
    // Checks one level file's text as Read and ReadSchedules do, short of resolving its names
    // against a scene; throws ContentError as they do, with `where` naming the text.
    static void CheckText(std::string_view text, const std::string& where);
};
