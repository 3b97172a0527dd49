/*
 * Answers login, statistics and leaderboard requests from a local database, with the work done on
 * a worker and the answers delivered on the main thread. Each public method checks its request,
 * copies what the work needs into a lambda and passes both to Send, which applies the script and
 * then either answers with an error or submits the work. A delivered login sets the player id and
 * realm that the other requests copy, so login must have been answered before they are called.
 * Configure clears that login and replaces the request queue.
 */
#include "engine/sdk/backend/GameBackend.h"

#include <chrono>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/sdk/backend/BackendAccounts.h"
#include "engine/sdk/storage/LeaderboardTable.h"

namespace engine::sdk {
namespace {

// Used both by the check and by the work, so an unset count is validated as the same number that
// is later read.
constexpr std::int32_t DefaultResults = 10;
constexpr std::int32_t MostResults = 100;

BackendError InvalidParams(std::string message) { return BackendError{400, "InvalidParams", std::move(message)}; }

// Gives the first problem found, or nothing when the request is fine. An unset count passes as 10,
// while 0 and 101 are refused.
std::optional<BackendError> CheckBoard(const std::string& name, std::optional<std::int32_t> maxResults) {
    if (name.empty()) return InvalidParams("StatisticName must not be empty");
    const std::int32_t count = maxResults.value_or(DefaultResults);
    if (count < 1 || count > MostResults) return InvalidParams("MaxResultsCount must be between 1 and 100");
    return std::nullopt;
}

// Keeps the boards of different titles apart in the shared table: "SNOWFIGHT" becomes
// "backend:SNOWFIGHT".
std::string Realm(const std::string& titleId) { return "backend:" + titleId; }

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Narrows position and value to the 32-bit fields of the client API.
PlayerLeaderboardEntry ToEntry(const RankedRow& row) {
    return PlayerLeaderboardEntry{static_cast<std::int32_t>(row.position), static_cast<std::int32_t>(row.value),
                                  row.member};
}

std::vector<PlayerLeaderboardEntry> ToEntries(const std::vector<RankedRow>& rows) {
    std::vector<PlayerLeaderboardEntry> entries;
    for (const auto& row : rows) entries.push_back(ToEntry(row));
    return entries;
}

// Reads a window of at most `count` rows around the player. A player without a row is treated as
// standing just after the last one: with 4 ranked rows the position is 4 and the total 5, so the
// window is computed as if that row existed.
std::vector<PlayerLeaderboardEntry> ReadAround(LeaderboardTable& table, const std::string& board,
                                               const std::string& playerId, std::int32_t count) {
    const std::int64_t ranked = table.Count(board);
    const auto mine = table.Find(board, playerId);
    const std::int64_t position = mine ? mine->position : ranked;
    const std::int64_t total = mine ? ranked : ranked + 1;
    const std::int64_t start = LeaderboardTable::WindowStart(position, count, total);
    auto entries = ToEntries(table.Read(board, start, count));
    // The made-up row is added only if the rows read run right up to its position and leave room
    // for it. With 4 ranked rows, a count of 3 and a start of 2, two rows are read, 2 + 2 equals
    // 4, and the player follows with value 0.
    if (!mine && start + static_cast<std::int64_t>(entries.size()) == position &&
        static_cast<std::int64_t>(entries.size()) < count) {
        entries.push_back(PlayerLeaderboardEntry{static_cast<std::int32_t>(position), 0, playerId});
    }
    return entries;
}

void CreateSchema(Database& db) {
    BackendAccounts::CreateSchema(db);
    LeaderboardTable::SetUp(db);
}

}  // namespace

// Configuring with the defaults here means m_requests exists before the first request or WaitIdle.
GameBackend::GameBackend(World& world) : m_world(world) { Configure(Settings{}); }

void GameBackend::Configure(Settings settings) {
    m_settings = std::move(settings);
    // The id belongs to the old title and database. m_realm may keep its old value, because
    // requests are refused until the next login overwrites it.
    m_playerId.clear();
    if (m_settings.databasePath.empty()) {
        m_settings.databasePath = std::filesystem::path(Application::persistentDataPath()) / "backend.sqlite3";
    }
    // Assigning the new queue destroys the old one.
    m_requests = std::make_unique<DatabaseRequests>(m_world.mainThreadQueue(), m_settings.databasePath,
                                                    &CreateSchema);
}

template <class Result>
std::function<void(const BackendOutcome<Result>&)> GameBackend::Callbacks(
    BackendResultCallback<Result> resultCallback, BackendErrorCallback errorCallback) {
    // Merges the two callbacks into one function that calls the one matching the outcome. Either
    // may be empty, and its outcome is then dropped quietly.
    return [resultCallback = std::move(resultCallback),
            errorCallback = std::move(errorCallback)](const BackendOutcome<Result>& outcome) {
        if (const auto* error = std::get_if<BackendError>(&outcome)) {
            if (errorCallback) errorCallback(*error);
        } else if (resultCallback) {
            resultCallback(std::get<Result>(outcome));
        }
    };
}

// The common path of all requests. `invalid` carries an error already found by the caller; `work`
// runs on the worker and must use nothing but its own copies and the database, while `deliver`
// runs on the main thread.
template <class Result>
void GameBackend::Send(const char* call, std::optional<BackendError> invalid,
                       std::function<BackendOutcome<Result>(Database&)> work,
                       std::function<void(const BackendOutcome<Result>&)> deliver) {
    using Outcome = BackendOutcome<Result>;
    // Asked before `invalid` is looked at, so scripts apply to malformed requests too.
    const ScriptedAnswer scripted = m_script.Next(call);
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    if (scripted.kind == ScriptedAnswer::Kind::Fail) {
        // A scripted failure replaces the caller's own error: a request made while logged out then
        // answers 503, not 401.
        invalid = BackendError{503, "ServiceUnavailable", scripted.message};
    }
    // Errors go through the queue as well, so callbacks never run inside the call that made the
    // request.
    if (invalid) {
        m_requests->Answer<Outcome>(scripted.delayFrames, *invalid, std::move(deliver));
        return;
    }
    // A failure reported while running the work reaches the error callback as a 500 with its
    // message.
    m_requests->Submit<Outcome>(
        scripted.delayFrames, std::move(work),
        [](const std::string& message) { return Outcome(BackendError{500, "InternalServerError", message}); },
        std::move(deliver));
}

// Looks at the login at the time of the call. A request made right after LoginWithAndroidDeviceID,
// before its answer arrives, still gets 401.
std::optional<BackendError> GameBackend::RequireLogin() const {
    if (IsClientLoggedIn()) return std::nullopt;
    return BackendError{401, "NotAuthenticated", "Must be logged in to call this method"};
}

void GameBackend::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                           BackendResultCallback<LoginResult> resultCallback,
                                           BackendErrorCallback errorCallback) {
    const std::string titleId = request.TitleId.empty() ? m_settings.titleId : request.TitleId;
    std::optional<BackendError> invalid;
    if (titleId.empty()) invalid = InvalidParams("Must have TitleId set to call this method");
    // Assigned last, so with both the title and the device id missing the device id is the one
    // reported.
    if (request.AndroidDeviceId.empty()) invalid = InvalidParams("AndroidDeviceId must not be empty");
    auto deliver = Callbacks<LoginResult>(std::move(resultCallback), std::move(errorCallback));
    Send<LoginResult>(
        "LoginWithAndroidDeviceID", invalid,
        [titleId, deviceId = request.AndroidDeviceId, create = request.CreateAccount.value_or(false)](Database& db) {
            return BackendAccounts(db, titleId).Login(deviceId, create);
        },
        [this, titleId, deliver = std::move(deliver)](const BackendOutcome<LoginResult>& outcome) {
            // The login is stored before the callback runs, so the callback can send statistics or
            // leaderboard requests straight away. A failed login leaves an earlier one in place.
            if (const auto* result = std::get_if<LoginResult>(&outcome)) {
                m_playerId = result->PlayFabId;
                m_realm = Realm(titleId);
            }
            deliver(outcome);
        });
}

void GameBackend::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                         BackendResultCallback<UpdatePlayerStatisticsResult> resultCallback,
                                         BackendErrorCallback errorCallback) {
    std::optional<BackendError> invalid = RequireLogin();
    // These checks overwrite the login error: an empty list sent while logged out answers 400, not
    // 401.
    if (request.Statistics.empty()) invalid = InvalidParams("Statistics must not be empty");
    for (const auto& update : request.Statistics) {
        if (update.StatisticName.empty()) invalid = InvalidParams("StatisticName must not be empty");
    }
    Send<UpdatePlayerStatisticsResult>(
        "UpdatePlayerStatistics", invalid,
        [realm = m_realm, playerId = m_playerId, updates = request.Statistics](Database& db) {
            // One transaction for the whole list, so the updates are stored together or not at
            // all.
            Transaction transaction(db);
            LeaderboardTable table(db, realm);
            for (const auto& update : updates) table.Submit(update.StatisticName, playerId, update.Value, false, Now());
            transaction.Commit();
            return BackendOutcome<UpdatePlayerStatisticsResult>(UpdatePlayerStatisticsResult{});
        },
        Callbacks<UpdatePlayerStatisticsResult>(std::move(resultCallback), std::move(errorCallback)));
}

void GameBackend::GetLeaderboard(const GetLeaderboardRequest& request,
                                 BackendResultCallback<GetLeaderboardResult> resultCallback,
                                 BackendErrorCallback errorCallback) {
    std::optional<BackendError> invalid = RequireLogin();
    if (!invalid) invalid = CheckBoard(request.StatisticName, request.MaxResultsCount);
    // Runs regardless of earlier errors, so a negative start is what gets reported even when
    // logged out.
    if (request.StartPosition < 0) invalid = InvalidParams("StartPosition must not be negative");
    Send<GetLeaderboardResult>(
        "GetLeaderboard", invalid,
        [realm = m_realm, board = request.StatisticName, start = request.StartPosition,
         count = request.MaxResultsCount.value_or(DefaultResults)](Database& db) {
            LeaderboardTable table(db, realm);
            return BackendOutcome<GetLeaderboardResult>(GetLeaderboardResult{ToEntries(table.Read(board, start, count))});
        },
        Callbacks<GetLeaderboardResult>(std::move(resultCallback), std::move(errorCallback)));
}

void GameBackend::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                             BackendResultCallback<GetLeaderboardAroundPlayerResult> resultCallback,
                                             BackendErrorCallback errorCallback) {
    std::optional<BackendError> invalid = RequireLogin();
    if (!invalid) invalid = CheckBoard(request.StatisticName, request.MaxResultsCount);
    Send<GetLeaderboardAroundPlayerResult>(
        "GetLeaderboardAroundPlayer", invalid,
        [realm = m_realm, board = request.StatisticName,
         playerId = request.PlayFabId.empty() ? m_playerId : request.PlayFabId,
         count = request.MaxResultsCount.value_or(DefaultResults)](Database& db) {
            LeaderboardTable table(db, realm);
            return BackendOutcome<GetLeaderboardAroundPlayerResult>(
                GetLeaderboardAroundPlayerResult{ReadAround(table, board, playerId, count)});
        },
        Callbacks<GetLeaderboardAroundPlayerResult>(std::move(resultCallback), std::move(errorCallback)));
}

}  // namespace engine::sdk
