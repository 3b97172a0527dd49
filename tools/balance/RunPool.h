#pragma once

#include <cstdint>
#include <vector>

#include "tools/balance/LevelFigures.h"

// One run to play: a level, a seed and who plays it.
struct RunJob {
    int level = 0;
    std::uint32_t seed = 0;
    bool idle = false;
    float timeCap = 600.0f;  // game seconds
};

// Plays jobs in child processes, at most `processes` at a time, each job in a process of its own
// so that no run sees another's state. A child that dies gives no figures and is reported on
// stderr. Call from a process that has not started a world.
std::vector<RunFigures> PlayInProcesses(const std::vector<RunJob>& jobs, int processes);
