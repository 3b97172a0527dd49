/*
 * Asks two leaderboards for the local player's row and turns the answers into one printable line.
 * Read sends both requests, steps the world while their callbacks fill a shared vector, then
 * gathers the local user's rows for Describe to format.
 */
#include "apps/snowfight/LeaderboardStanding.h"

#include <optional>

#include "engine/core/World.h"
#include "game/Game.h"
#include "services/ILeaderboardService.h"

namespace {

// A read the backend rejects is never answered: the program gives up after this many frames.
constexpr int kMostFrames = 30;

}  // namespace

Standing LeaderboardStanding::Read(engine::World& world, Game& game, int level, float frameTime) {
    world.Step(frameTime);  // the answers to the run's submissions
    const std::vector<std::string> boards{"level_" + std::to_string(level), "global"};
    // One slot per board, in the same order. An empty slot means no answer yet, unlike an answer
    // that holds no rows.
    std::vector<std::optional<Tolvane::LeaderboardEntries>> answers(boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // One row centred on the viewer is the viewer's own row.
        game.Leaderboards().GetEntries(boards[i], 1, Tolvane::LeaderboardFilterType::None,
                                       Tolvane::LeaderboardStartAt::CenteredOnViewer,
                                       [&answers, i](const Tolvane::LeaderboardEntries& rows) { answers[i] = rows; });
    }
    // Stops early once both slots are filled; a silent board costs 30 frames, and the other
    // board's row is still used.
    for (int frame = 0; frame < kMostFrames && (!answers[0] || !answers[1]); ++frame) {
        world.Step(frameTime);
    }
    Standing standing;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (!answers[i]) continue;
        for (const auto& [rank, entry] : *answers[i]) {
            if (!entry.IsLocalUser) continue;
            // The name is overwritten by each row found, so the last board decides it.
            standing.playerName = entry.User ? entry.User->Name() : std::string();
            standing.boards.push_back(BoardStanding{boards[i], rank, entry.Score});
        }
    }
    return standing;
}

std::string LeaderboardStanding::Describe(const Standing& standing) {
    if (standing.boards.empty()) return "not on the leaderboards: not signed in to the game backend";
    std::string line = "player \"" + standing.playerName + "\":";
    for (std::size_t i = 0; i < standing.boards.size(); ++i) {
        const BoardStanding& board = standing.boards[i];
        // Gives, for example, "rank 3 on level_0 with 1200, rank 8 on global with 5000".
        line += (i == 0 ? " " : ", ") + std::string("rank ") + std::to_string(board.rank) + " on " + board.board +
                " with " + std::to_string(board.score);
    }
    return line;
}
