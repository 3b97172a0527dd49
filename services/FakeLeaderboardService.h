#pragma once

#include "services/NullLeaderboardService.h"

namespace Tolvane {

// Made-up rows for trying the leaderboard panel without a backend: every board always gets the
// same rows on one platform, scores falling with rank, the third row marked as the local player.
// Submissions succeed at once, as the null service's do.
class FakeLeaderboardService : public NullLeaderboardService {
public:
    void GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType filter,
                    LeaderboardStartAt start, std::function<void(const LeaderboardEntries&)> success) override;

    static LeaderboardEntries GetScores(const std::string& leaderboardId, int count);
};

}  // namespace Tolvane
