#pragma once

#include "engine/sdk/common/AnswerChannel.h"
#include "services/ILeaderboardService.h"
#include "services/IPlatformService.h"
#include "services/LocalScores.h"

namespace engine::sdk {
class HeadsetPlatform;
}

namespace Tolvane {

// Leaderboards of the headset platform, for headset builds over OculusPlatformServiceService;
// both must outlive this service. Rows keep the platform's ranks; a read error answers with no
// rows; a write error is logged and reported. Answers after the service is gone are dropped.
// Main thread only.
class OculusLeaderboardService : public ILeaderboardService {
public:
    OculusLeaderboardService(IPlatformService& platformService, engine::sdk::HeadsetPlatform& platform)
        : _platformService(platformService), m_platform(platform) {}

    void GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType filter,
                    LeaderboardStartAt start, std::function<void(const LeaderboardEntries&)> success) override;
    void SubmitScore(const std::string& leaderboardId, std::int64_t score, std::function<void()> success,
                     std::function<void(const std::string&)> error) override;

private:
    IPlatformService& _platformService;
    engine::sdk::HeadsetPlatform& m_platform;
    LocalScores _scores;
    engine::sdk::Lifetime m_lifetime;
};

}  // namespace Tolvane
