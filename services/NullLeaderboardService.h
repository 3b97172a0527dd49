#pragma once

#include "services/ILeaderboardService.h"

namespace Tolvane {

// No leaderboards: reads answer at once with no rows, submissions succeed at once.
class NullLeaderboardService : public ILeaderboardService {
public:
    void GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType filter,
                    LeaderboardStartAt start, std::function<void(const LeaderboardEntries&)> success) override;
    void SubmitScore(const std::string& leaderboardId, std::int64_t score, std::function<void()> success,
                     std::function<void(const std::string&)> error) override;
};

}  // namespace Tolvane
