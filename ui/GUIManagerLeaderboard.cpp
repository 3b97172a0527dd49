// The leaderboard refresh: the top row and the rows around the player, merged by rank.
#include <map>
#include <memory>
#include <string>

#include "engine/time/Time.h"
#include "game/Game.h"
#include "services/ILeaderboardService.h"
#include "services/LeaderboardEntry.h"
#include "ui/GUIManager.h"
#include "ui/Leaderboard.h"

namespace {

// Longest wait for the two answers, in seconds as counted by Time::deltaTime; after it the panel
// shows whatever has arrived.
constexpr float kRefreshTimeout = 7.0f;
constexpr float kRefreshDelay = 1.0f;
constexpr int kTopRows = 1;
constexpr int kRowsAroundPlayer = 5;

// One run's merged rows and answers. The answers hold it too, so one that arrives after its run
// has filled the panel, or after the interface is gone, only writes here.
struct Refresh {
    // Keyed by rank, so the panel is filled in ascending order whichever answer came first.
    std::map<int, Tolvane::LeaderboardEntry> globalEntries;
    bool globalTopDone = false;
    bool globalDone = false;
};

// A rank present in both answers is stored once and the later answer wins: rank 1 from the top
// query and ranks 1 to 5 around the player make five rows, not six.
void Merge(Refresh& refresh, const Tolvane::LeaderboardEntries& rows) {
    for (const auto& [rank, row] : rows) refresh.globalEntries[row.Rank] = row;
}

}  // namespace

void GUIManager::UpdateLeaderboardScores(const std::string& id) { StartCoroutine(UpdateLeaderboardScoresRoutine(id, false)); }

void GUIManager::UpdateLeaderboardScoresWithDelay(const std::string& id) {
    StartCoroutine(UpdateLeaderboardScoresRoutine(id, true));
}

// Takes the id by value since it is used after the waits. The panel is cleared at once, while the
// new rows are added in one go at the end.
engine::Routine GUIManager::UpdateLeaderboardScoresRoutine(std::string id, bool delay) {
    m_leaderboardRefreshes.emplace_back(id, delay);
    ++m_refreshesRunning;
    const auto refresh = std::make_shared<Refresh>();
    if (leaderboard) leaderboard->ClearAllEntries();
    co_await engine::NextFrame();
    if (delay) co_await engine::Seconds(kRefreshDelay);
    if (Game* game = Game::instance.get()) {
        Tolvane::ILeaderboardService& service = game->Leaderboards();
        service.GetEntries(id, kTopRows, Tolvane::LeaderboardFilterType::None, Tolvane::LeaderboardStartAt::Top,
                           [refresh](const Tolvane::LeaderboardEntries& rows) {
                               Merge(*refresh, rows);
                               refresh->globalTopDone = true;
                           });
        service.GetEntries(id, kRowsAroundPlayer, Tolvane::LeaderboardFilterType::None,
                           Tolvane::LeaderboardStartAt::CenteredOnViewer,
                           [refresh](const Tolvane::LeaderboardEntries& rows) {
                               Merge(*refresh, rows);
                               refresh->globalDone = true;
                           });
    }
    float timer = 0.0f;
    // Ends when both answers are in or time is up. Without a game nothing is requested, so the
    // loop runs out the whole timeout and adds no rows.
    while (!(refresh->globalTopDone && refresh->globalDone) && timer < kRefreshTimeout) {
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // Lowered before the panel is tested, so the count of running refreshes also drops when the
    // panel has gone.
    --m_refreshesRunning;
    if (!leaderboard) co_return;
    for (const auto& [rank, row] : refresh->globalEntries) {
        // A row without a user is still listed, with an empty name.
        leaderboard->AddGlobalEntry(row.Rank, row.User ? row.User->Name() : std::string(), row.Score, row.IsLocalUser);
    }
}
