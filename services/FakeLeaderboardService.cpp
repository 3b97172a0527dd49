/*
 * Makes up leaderboard rows from a random generator seeded with the board's id. GetEntries ignores
 * the filter and start position and calls `success` before it returns.
 */
#include "services/FakeLeaderboardService.h"

#include <chrono>
#include <limits>
#include <random>

#include "services/FakeUser.h"

namespace Tolvane {

void FakeLeaderboardService::GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType,
                                        LeaderboardStartAt, std::function<void(const LeaderboardEntries&)> success) {
    success(GetScores(leaderboardId, limit));
}

LeaderboardEntries FakeLeaderboardService::GetScores(const std::string& leaderboardId, int count) {
    // Seeding from the id repeats the same draws for a board. Each row draws its score, then its
    // user id, so reordering the draws changes the rows.
    std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>{}(leaderboardId)));
    LeaderboardEntries entries;
    if (count <= 0) return entries;
    // Each rank has its own band of 10000 scores, so scores fall strictly: with count 3, rank 1
    // gets 30000 to 39999, rank 2 20000 to 29999 and rank 3 10000 to 19999. The 64-bit product
    // cannot overflow.
    std::int64_t band = std::int64_t{count} * 10000;
    for (int i = 0; i < count; ++i) {
        LeaderboardEntry entry;
        entry.Rank = i + 1;
        entry.Score = std::uniform_int_distribution<std::int64_t>(band, band + 9999)(random);
        entry.Timestamp = std::chrono::system_clock::now();
        auto user = std::make_shared<FakeUser>();
        user->id = static_cast<std::uint64_t>(
            std::uniform_int_distribution<std::int32_t>(0, std::numeric_limits<std::int32_t>::max())(random));
        user->name = "Snowman " + leaderboardId;
        entry.User = std::move(user);
        entry.IsLocalUser = i == 2;
        entries[entry.Rank] = std::move(entry);
        band -= 10000;
    }
    return entries;
}

}  // namespace Tolvane
