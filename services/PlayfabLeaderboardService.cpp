/*
 * Reads and submits leaderboard scores through the game backend, where each board is a player
 * statistic of the same name. GetEntries picks one of two requests and ToEntries turns either
 * result into rows keyed by rank. SubmitScore remembers the score first, and ToEntries uses it to
 * raise the local user's row. Without a login both methods answer before returning and send no
 * request.
 */
#include "services/PlayfabLeaderboardService.h"

#include <chrono>

#include "engine/platform/Log.h"
#include "engine/sdk/backend/GameBackend.h"
#include "services/NameGenerator.h"
#include "services/PlayfabUser.h"

namespace Tolvane {

namespace sdk = engine::sdk;

void PlayfabLeaderboardService::GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType,
                                           LeaderboardStartAt start,
                                           std::function<void(const LeaderboardEntries&)> success) {
    if (!m_backend.IsClientLoggedIn()) {
        success(LeaderboardEntries{});
        return;
    }
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    // The generic parameter lets one lambda serve both requests, whose result types differ but
    // both have a Leaderboard. The watch is checked before ToEntries reads the members through
    // `this`.
    auto deliver = [this, alive, leaderboardId, success = std::move(success)](const auto& result) {
        if (!alive.expired()) success(ToEntries(leaderboardId, result.Leaderboard));
    };
    const auto rejected = [](const sdk::BackendError&) { engine::Log::Info("error"); };
    if (start == LeaderboardStartAt::CenteredOnViewer) {
        sdk::GetLeaderboardAroundPlayerRequest request;
        request.StatisticName = leaderboardId;
        request.MaxResultsCount = limit;
        m_backend.GetLeaderboardAroundPlayer(request, std::move(deliver), rejected);
        // Returning here also matters for `deliver`, which has been moved from and must not be
        // passed on again below.
        return;
    }
    sdk::GetLeaderboardRequest request;
    request.StatisticName = leaderboardId;
    request.MaxResultsCount = limit;
    m_backend.GetLeaderboard(request, std::move(deliver), rejected);
}

LeaderboardEntries PlayfabLeaderboardService::ToEntries(const std::string& leaderboardId,
                                                        const std::vector<sdk::PlayerLeaderboardEntry>& rows) const {
    LeaderboardEntries entries;
    for (const auto& row : rows) {
        LeaderboardEntry entry;
        // Positions count from 0 and ranks from 1, so position 0 becomes rank 1.
        entry.Rank = row.Position + 1;
        entry.Score = row.StatValue;
        // The time at which the row was converted, not the time the score was made.
        entry.Timestamp = std::chrono::system_clock::now();
        // The name is derived from the player id, so a player keeps the same name on each read and
        // each board.
        entry.User = std::make_shared<PlayfabUser>(row.PlayFabId, NameGenerator::GetDevicePlayerName(row.PlayFabId));
        _scores.MarkLocalRow(entry, _platformService, leaderboardId);
        entries[entry.Rank] = std::move(entry);
    }
    return entries;
}

void PlayfabLeaderboardService::SubmitScore(const std::string& leaderboardId, std::int64_t score,
                                            std::function<void()> success,
                                            std::function<void(const std::string&)> error) {
    // Comes before the login check, so a score refused there still raises the player's row in
    // later reads by this service.
    _scores.Remember(leaderboardId, score);
    if (!m_backend.IsClientLoggedIn()) {
        error("Must be logged in to call this method");
        return;
    }
    sdk::UpdatePlayerStatisticsRequest request;
    // The statistic holds 32 bits, so only the low 32 bits of the score are sent: 3,000,000,000
    // goes out as -1,294,967,296. The remembered score keeps all 64.
    request.Statistics.push_back({leaderboardId, static_cast<std::int32_t>(static_cast<std::uint32_t>(score))});
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_backend.UpdatePlayerStatistics(
        request,
        [alive, success = std::move(success)](const sdk::UpdatePlayerStatisticsResult&) {
            // Once the service is gone, neither callback reaches the caller.
            if (!alive.expired()) success();
        },
        [alive, error = std::move(error)](const sdk::BackendError& failure) {
            if (!alive.expired()) error(failure.ErrorMessage);
        });
}

}  // namespace Tolvane
