#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdk/backend/BackendRecords.h"
#include "engine/sdk/common/AnswerChannel.h"
#include "services/ILeaderboardService.h"
#include "services/IPlatformService.h"
#include "services/LocalScores.h"

namespace engine::sdk {
class GameBackend;
}

namespace Tolvane {

// Leaderboards on the game backend's player statistics, over its sign-in service; both must
// outlive this service. Not signed in: reads answer at once with no rows, submissions fail with
// "Must be logged in to call this method". A read the backend rejects is logged and never
// answered. Answers arriving after the service is gone are dropped. Main thread only.
class PlayfabLeaderboardService : public ILeaderboardService {
public:
    PlayfabLeaderboardService(IPlatformService& platformService, engine::sdk::GameBackend& backend)
        : _platformService(platformService), m_backend(backend) {}

    // `filter` is ignored; CenteredOnViewer reads around the player, every other start from the top.
    void GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType filter,
                    LeaderboardStartAt start, std::function<void(const LeaderboardEntries&)> success) override;
    // The backend keeps 32 bits: the score's low 32 bits are sent, the whole score remembered.
    void SubmitScore(const std::string& leaderboardId, std::int64_t score, std::function<void()> success,
                     std::function<void(const std::string&)> error) override;

private:
    LeaderboardEntries ToEntries(const std::string& leaderboardId,
                                 const std::vector<engine::sdk::PlayerLeaderboardEntry>& rows) const;

    IPlatformService& _platformService;
    engine::sdk::GameBackend& m_backend;
    LocalScores _scores;
    engine::sdk::Lifetime m_lifetime;
};

}  // namespace Tolvane
