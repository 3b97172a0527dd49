#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/sdk/backend/BackendRecords.h"
#include "engine/sdk/common/ServiceScript.h"
#include "engine/sdk/storage/DatabaseRequests.h"

namespace engine {
class World;
}

namespace engine::sdk {

// Stand-in for the game backend's client API (the backend of sign-in, player statistics and
// leaderboards), kept in an SQLite database in the data folder so accounts and boards persist
// across runs. Reached as World::Current().GetSystem<GameBackend>().
//
// Every request answers exactly once (unless scripted never to answer): through its result
// callback or its error callback, on the main thread, in a later frame. The work runs on one
// worker thread. Answers still pending when the world goes are dropped. Main thread only.
//
// A statistic keeps the highest value submitted. Rows rank by value, highest first; equal values
// rank in the order they were reached. A player without a value reads, around the player, as one
// row of value 0 after every other.
class GameBackend : public WorldSystem {
public:
    struct Settings {
        std::string titleId = "SNOWFIGHT";
        std::filesystem::path databasePath;  // empty: "backend.sqlite3" in the data folder
    };

    explicit GameBackend(World& world);

    // Replaces the settings and logs the client out; answers still pending are dropped.
    void Configure(Settings settings);
    const Settings& settings() const { return m_settings; }

    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                  BackendResultCallback<LoginResult> resultCallback,
                                  BackendErrorCallback errorCallback);
    // True once a login answer has been delivered with success.
    bool IsClientLoggedIn() const { return !m_playerId.empty(); }

    void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                BackendResultCallback<UpdatePlayerStatisticsResult> resultCallback,
                                BackendErrorCallback errorCallback);
    void GetLeaderboard(const GetLeaderboardRequest& request,
                        BackendResultCallback<GetLeaderboardResult> resultCallback,
                        BackendErrorCallback errorCallback);
    void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    BackendResultCallback<GetLeaderboardAroundPlayerResult> resultCallback,
                                    BackendErrorCallback errorCallback);

    // Scripting by method name ("LoginWithAndroidDeviceID", "GetLeaderboard"...).
    ServiceScript& script() { return m_script; }
    // Blocks until the worker has run every request sent so far; their answers then arrive at the
    // next World::Step.
    void WaitIdle() { m_requests->WaitIdle(); }

private:
    template <class Result>
    void Send(const char* call, std::optional<BackendError> invalid,
              std::function<BackendOutcome<Result>(Database&)> work,
              std::function<void(const BackendOutcome<Result>&)> deliver);
    template <class Result>
    static std::function<void(const BackendOutcome<Result>&)> Callbacks(
        BackendResultCallback<Result> resultCallback, BackendErrorCallback errorCallback);
    std::optional<BackendError> RequireLogin() const;

    World& m_world;
    Settings m_settings;
    ServiceScript m_script;
    std::string m_playerId;  // of the delivered login; empty while not logged in
    std::string m_realm;     // the boards of the logged-in title
    std::unique_ptr<DatabaseRequests> m_requests;
};

}  // namespace engine::sdk
