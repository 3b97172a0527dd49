#include "services/NullLeaderboardService.h"

#include "engine/platform/Log.h"

namespace Tolvane {

void NullLeaderboardService::GetEntries(const std::string&, int, LeaderboardFilterType, LeaderboardStartAt,
                                        std::function<void(const LeaderboardEntries&)> success) {
    success(LeaderboardEntries{});
}

void NullLeaderboardService::SubmitScore(const std::string& leaderboardId, std::int64_t score,
                                         std::function<void()> success, std::function<void(const std::string&)>) {
    engine::Log::Info("Submitting score '" + std::to_string(score) + "' to leaderboard " + leaderboardId);
    success();
}

}  // namespace Tolvane
