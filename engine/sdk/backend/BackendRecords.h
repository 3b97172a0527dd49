#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

// Requests and results of the game backend, named as its client API names them.

struct BackendError {
    int HttpCode = 0;
    std::string Error;         // a short code, such as "NotAuthenticated"
    std::string ErrorMessage;  // for people
};

struct LoginWithAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
    std::optional<bool> CreateAccount;  // unset: false
    std::string TitleId;                // empty: the backend's own setting
};

struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
};

struct StatisticUpdate {
    std::string StatisticName;
    std::int32_t Value = 0;
};

struct UpdatePlayerStatisticsRequest {
    std::vector<StatisticUpdate> Statistics;
};

struct UpdatePlayerStatisticsResult {};

struct GetLeaderboardRequest {
    std::string StatisticName;
    std::int32_t StartPosition = 0;               // 0-based
    std::optional<std::int32_t> MaxResultsCount;  // 1 to 100; unset: 10
};

struct GetLeaderboardAroundPlayerRequest {
    std::string StatisticName;
    std::optional<std::int32_t> MaxResultsCount;  // 1 to 100; unset: 10
    std::string PlayFabId;                        // empty: the signed-in player
};

struct PlayerLeaderboardEntry {
    std::int32_t Position = 0;  // 0-based
    std::int32_t StatValue = 0;
    std::string PlayFabId;
};

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
};

struct GetLeaderboardAroundPlayerResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
};

template <class Result>
using BackendResultCallback = std::function<void(const Result&)>;
using BackendErrorCallback = std::function<void(const BackendError&)>;

// What a request comes back with.
template <class Result>
using BackendOutcome = std::variant<Result, BackendError>;

}  // namespace engine::sdk
