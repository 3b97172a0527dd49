/*
 * Carries one row from a leaderboard service to its reader; until a service fills it, User is
 * null.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "services/IUser.h"

namespace Tolvane {

// One leaderboard row.
struct LeaderboardEntry {
    int Rank = 0;
    std::int64_t Score = 0;
    std::chrono::system_clock::time_point Timestamp;
    std::shared_ptr<const IUser> User;
    bool IsLocalUser = false;
};

}  // namespace Tolvane
