#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "services/ILeaderboardService.h"
#include "services/IPlatformService.h"

namespace Tolvane {

// The last score this service submitted to each board, for the life of the service, and the
// rule that shows the signed-in player's row with at least that score: a board read just after a
// submission may not hold it yet.
class LocalScores {
public:
    // The last submitted, not the highest: a lower later score replaces it.
    void Remember(const std::string& leaderboardId, std::int64_t score) { m_scores[leaderboardId] = score; }
    // The larger of `currentScore` and the last score submitted to the board (0 without one).
    std::int64_t GetMaxScore(std::int64_t currentScore, const std::string& leaderboardId) const;
    // Marks the row local and raises its score when its user is the platform's current user.
    void MarkLocalRow(LeaderboardEntry& entry, const IPlatformService& platform, const std::string& leaderboardId) const;

private:
    std::map<std::string, std::int64_t> m_scores;
};

// "Submitting score '<score>' to leaderboard <id>", at information level.
void LogScoreSubmission(const std::string& leaderboardId, std::int64_t score);

}  // namespace Tolvane
