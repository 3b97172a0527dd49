/*
 * Reads and writes leaderboards through the headset platform's asynchronous requests. GetEntries
 * turns the answer into rows keyed by rank, and SubmitScore remembers the score that later reads
 * use to raise the local user's row. Both callbacks hold a weak watch on the service's lifetime
 * and check it first.
 */
#include "services/OculusLeaderboardService.h"

#include "engine/platform/Log.h"
#include "engine/sdk/headsetplatform/HeadsetPlatform.h"
#include "services/OculusUser.h"

namespace Tolvane {

namespace sdk = engine::sdk;

void OculusLeaderboardService::GetEntries(const std::string& leaderboardId, int limit, LeaderboardFilterType filter,
                                          LeaderboardStartAt start,
                                          std::function<void(const LeaderboardEntries&)> success) {
    // Both enumerations carry the platform library's own numbers.
    auto request = m_platform.GetEntries(leaderboardId, limit, static_cast<sdk::LeaderboardFilterType>(filter),
                                         static_cast<sdk::LeaderboardStartAt>(start));
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    request.OnComplete([this, alive, leaderboardId, success = std::move(success)](
                           const sdk::HeadsetMessage<sdk::HeadsetEntryList>& message) {
        // Must come before any use of `this`, a raw pointer that dangles once the service is gone.
        if (alive.expired()) return;
        LeaderboardEntries entries;
        if (!message.IsError) {
            for (const auto& row : message.Data) {
                LeaderboardEntry entry;
                entry.Rank = row.Rank;
                entry.Score = row.Score;
                entry.Timestamp = row.Timestamp;
                entry.User = OculusUserExtensions::ToIUser(row.User);
                // Needs entry.User to be set already, because a row without a user is left
                // unmarked.
                _scores.MarkLocalRow(entry, _platformService, leaderboardId);
                // A later row with the same rank takes the earlier one's place.
                entries[entry.Rank] = std::move(entry);
            }
        }
        // Also reached after an error, with the collection still empty, so the caller cannot tell
        // a failed read from an empty board.
        success(entries);
    });
}

void OculusLeaderboardService::SubmitScore(const std::string& leaderboardId, std::int64_t score,
                                           std::function<void()> success,
                                           std::function<void(const std::string&)> error) {
    LogScoreSubmission(leaderboardId, score);
    // Remembered before the write is sent, so a read answered in the meantime already shows this
    // score. It stays remembered if the write fails.
    _scores.Remember(leaderboardId, score);
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_platform.WriteEntry(leaderboardId, score)
        .OnComplete([alive, success = std::move(success), error = std::move(error)](const sdk::HeadsetMessage<bool>& message) {
            if (alive.expired()) return;
            if (!message.IsError) {
                success();
                return;
            }
            engine::Log::Error("Error: " + message.GetError().Message);
            error(message.GetError().Message);
        });
}

}  // namespace Tolvane
