#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}
class Game;

// The signed-in player's place on one leaderboard.
struct BoardStanding {
    std::string board;
    int rank = 0;
    std::int64_t score = 0;
};

// Where the player stands after a run: the generated name and a row per board read. No rows
// means the player was not signed in (or the boards did not answer).
struct Standing {
    std::string playerName;
    std::vector<BoardStanding> boards;
};

// The program's view of the game backend around an autoplayed run. Main thread only.
class LeaderboardStanding {
public:
    // Reads the player's row on the level's board and on "global" through the hub's leaderboard
    // service, stepping frames of `frameTime` until both have answered (a few frames at most).
    static Standing Read(engine::World& world, Game& game, int level, float frameTime);
    // The standing as the program prints it.
    static std::string Describe(const Standing& standing);
};
