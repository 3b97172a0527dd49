#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "services/LeaderboardEntry.h"

namespace Tolvane {

enum class LeaderboardStartAt { Top = 0, CenteredOnViewer = 1, CenteredOnViewerOrTop = 2, Unknown = 3 };
enum class LeaderboardFilterType { None = 0, Friends = 1, Unknown = 2 };

// A player of the headset platform's leaderboards, by its platform id.
struct LeaderboardPlayer {
    std::uint64_t Id = 0;
};

// Rows by rank, in ascending rank.
using LeaderboardEntries = std::map<int, LeaderboardEntry>;

// Leaderboard reads and score submission; callbacks run on the main thread. A read is answered
// at most once (a read the backend rejects is never answered: callers bound their wait); a
// submission calls exactly one of its two callbacks.
class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;
    virtual void GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType filter,
                            LeaderboardStartAt start, std::function<void(const LeaderboardEntries&)> success) = 0;
    virtual void SubmitScore(const std::string& leaderboardId, std::int64_t score, std::function<void()> success,
                             std::function<void(const std::string&)> error) = 0;
};

}  // namespace Tolvane
