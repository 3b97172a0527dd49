/*
 * Fills two groups of scene-made rows with ranked scores. No count of used rows is kept: a row is
 * free while it is hidden, so clearing hides the rows and adding takes the first hidden one. A set
 * of ranks per group filters out repeats before a row is looked for.
 */
#include "ui/Leaderboard.h"

#include <vector>

#include "engine/core/Transform.h"
#include "ui/LeaderboardEntry.h"

std::vector<LeaderboardEntry*> Leaderboard::Rows(const engine::Ref<engine::GameObject>& group) {
    std::vector<LeaderboardEntry*> rows;
    if (!group) return rows;
    engine::Transform& parent = group->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        // Children without a LeaderboardEntry, such as a header, are passed over and don't count
        // as rows.
        if (auto* row = parent.GetChild(i)->GetComponent<LeaderboardEntry>()) rows.push_back(row);
    }
    return rows;
}

void Leaderboard::ClearAllEntries() {
    for (LeaderboardEntry* row : Rows(_globalEntries)) row->SetVisible(false);
    for (LeaderboardEntry* row : Rows(_friendEntries)) row->SetVisible(false);
    _globalRanks.clear();
    _friendRanks.clear();
}

void Leaderboard::AddGlobalEntry(int rank, const std::string& name, std::int64_t score, bool isLocalPlayer) {
    AddTo(_globalRanks, rank, name, score, _globalEntries, isLocalPlayer);
}

void Leaderboard::AddFriendEntry(int rank, const std::string& name, std::int64_t score, bool isLocalPlayer) {
    AddTo(_friendRanks, rank, name, score, _friendEntries, isLocalPlayer);
}

void Leaderboard::AddTo(std::set<int>& ranks, int rank, const std::string& name, std::int64_t score,
                        const engine::Ref<engine::GameObject>& parent, bool isLocalPlayer) {
    // The first entry for a rank wins: a second one with rank 3 is ignored until the next clear.
    if (!ranks.insert(rank).second) return;
    AddEntry(rank, name, score, parent, isLocalPlayer);
}

void Leaderboard::AddEntry(int rank, const std::string& name, std::int64_t score,
                           const engine::Ref<engine::GameObject>& parent, bool isLocalPlayer) {
    for (LeaderboardEntry* row : Rows(parent)) {
        if (row->Visible()) continue;
        row->SetIsLocalPlayer(isLocalPlayer);
        row->Set(rank, name, score);
        // The row is shown only after its tint and texts are set, which also marks it as taken for
        // the next entry.
        row->SetVisible(true);
        return;
    }
}
