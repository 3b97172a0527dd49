/*
 * Answers both calls through the success callback before returning, so callers must be ready for
 * it to run inside their own call.
 */
#include "services/NullLeaderboardService.h"

#include "services/LocalScores.h"

namespace Tolvane {

void NullLeaderboardService::GetEntries(const std::string&, int, LeaderboardFilterType, LeaderboardStartAt,
                                        std::function<void(const LeaderboardEntries&)> success) {
    success(LeaderboardEntries{});
}

void NullLeaderboardService::SubmitScore(const std::string& leaderboardId, std::int64_t score,
                                         std::function<void()> success, std::function<void(const std::string&)>) {
    LogScoreSubmission(leaderboardId, score);
    // The score is only logged, not stored, so a later GetEntries still gives no rows.
    success();
}

}  // namespace Tolvane
