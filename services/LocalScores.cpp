/*
 * Lifts the signed-in user's row to the score remembered for that board; MarkLocalRow finds the
 * row and GetMaxScore picks the number.
 */
#include "services/LocalScores.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace Tolvane {

std::int64_t LocalScores::GetMaxScore(std::int64_t currentScore, const std::string& leaderboardId) const {
    // A lookup with find adds no entry for an unknown board. With 500 remembered, a row of 300
    // becomes 500 and one of 700 stays 700.
    const auto found = m_scores.find(leaderboardId);
    const std::int64_t last = found == m_scores.end() ? 0 : found->second;
    return std::max(currentScore, last);
}

void LocalScores::MarkLocalRow(LeaderboardEntry& entry, const IPlatformService& platform,
                               const std::string& leaderboardId) const {
    const IUser* current = platform.CurrentUser();
    // Users are matched by ID, not by pointer, because a row holds its own user object.
    if (current == nullptr || !entry.User || entry.User->ID() != current->ID()) return;
    entry.Score = GetMaxScore(entry.Score, leaderboardId);
    entry.IsLocalUser = true;
}

void LogScoreSubmission(const std::string& leaderboardId, std::int64_t score) {
    engine::Log::Info("Submitting score '" + std::to_string(score) + "' to leaderboard " + leaderboardId);
}

}  // namespace Tolvane
