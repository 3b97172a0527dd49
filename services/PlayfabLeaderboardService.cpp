#include "services/PlayfabLeaderboardService.h"

namespace Tolvane {

void PlayfabLeaderboardService::GetEntries(const std::string&, int, LeaderboardFilterType, LeaderboardStartAt,
                                           std::function<void(const LeaderboardEntries&)> success) {
    success(LeaderboardEntries{});
}

void PlayfabLeaderboardService::SubmitScore(const std::string& leaderboardId, std::int64_t score,
                                            std::function<void()>, std::function<void(const std::string&)> error) {
    _scores[leaderboardId] = score;
    error("Must be logged in to call this method");
}

}  // namespace Tolvane
