#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "services/ILeaderboardService.h"
#include "services/IPlatformService.h"

namespace Tolvane {

// Leaderboards on the game backend's player statistics, over its sign-in service (which must
// outlive this service). Until the backend stand-in exists the client is never logged in: reads
// answer at once with no rows and submissions fail with "Must be logged in to call this method".
class PlayfabLeaderboardService : public ILeaderboardService {
public:
    explicit PlayfabLeaderboardService(IPlatformService& platformService) : _platformService(platformService) {}

    void GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType filter,
                    LeaderboardStartAt start, std::function<void(const LeaderboardEntries&)> success) override;
    void SubmitScore(const std::string& leaderboardId, std::int64_t score, std::function<void()> success,
                     std::function<void(const std::string&)> error) override;

private:
    [[maybe_unused]] IPlatformService& _platformService;  // the sign-in the backend calls will go through
    std::map<std::string, std::int64_t> _scores;  // last score submitted to each board
};

}  // namespace Tolvane
