#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What one autoplayed (or idle) run of a level gave. Plain data: children of the balance tool
// send it to the parent through a pipe as it is.
struct RunFigures {
    int level = 0;
    std::uint32_t seed = 0;
    bool idle = false;
    bool finished = false;
    bool failed = false;  // out of lives; neither is set when the time cap ended the run
    float time = 0.0f;    // game seconds of play
    int stars = 0;
    int score = 0;
    int livesLost = 0;
    int enemyBalls = 0;   // enemy balls and boulders released while the level ran
    int hitsTaken = 0;    // enemy balls that reached the player: on the head or on the raised shield
};

// Plays `level` of the town with the world seeded by `seed`, by the autoplayer or, when `idle`,
// by a player who does nothing, for at most `timeCap` game seconds. Keeps its record in a data
// folder of its own, removed afterwards.
RunFigures PlayLevel(int level, std::uint32_t seed, bool idle, float timeCap);

// The per-level table of a set of runs: finished share, median time of the finished runs, the
// stars of the finished runs (one, two, three), the means of lives lost, the runs that lost at
// least one, two and three lives, the means of enemy balls and hits taken, the idle player's losses and the median time it took to lose, and the scores that a
// third and two thirds of the finished runs stayed below (where the star goals belong).
std::string LevelTable(const std::vector<RunFigures>& runs);
