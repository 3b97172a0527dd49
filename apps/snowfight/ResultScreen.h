#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}
class GUIManager;

// The screen a town level ends on (the post-level screen, or the fail screen), as the player
// reads it: its own labels and values in the game's language, its stars and the leaderboard
// rows beside it. Main thread.
class ResultScreen {
public:
    // Longest wait for the count-up and the leaderboard, in game seconds.
    static constexpr float kMostSeconds = 15.0f;

    // Steps the world in frames of `frameTime` until the count-up has ended and no leaderboard
    // refresh is under way, then reads the screen. Nothing when there is no interface.
    static std::vector<std::string> Settle(engine::World& world, float frameTime);
    static std::vector<std::string> Read(const GUIManager& gui);
};
