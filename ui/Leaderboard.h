#pragma once

#include <cstdint>
#include <set>
#include <vector>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LeaderboardEntry;

// The leaderboard panel: a global and a friends group of rows laid out by the scene, each row a
// child carrying a LeaderboardEntry; a group's capacity is its number of rows. Rows are filled
// top-down in the order entries are added, one rank once per group between two clears; an entry
// that finds no free row is dropped (its rank stays recorded). Main thread only.
class Leaderboard : public engine::Component {
public:
    engine::Ref<engine::GameObject> _globalEntries;
    engine::Ref<engine::GameObject> _friendEntries;

    // Hides every row of both groups, global first, and forgets the ranks shown.
    void ClearAllEntries();
    void AddGlobalEntry(int rank, const std::string& name, std::int64_t score, bool isLocalPlayer);
    void AddFriendEntry(int rank, const std::string& name, std::int64_t score, bool isLocalPlayer);

    // The rows of a group in child order (those with a LeaderboardEntry).
    static std::vector<LeaderboardEntry*> Rows(const engine::Ref<engine::GameObject>& group);

private:
    static void AddEntry(int rank, const std::string& name, std::int64_t score, const engine::Ref<engine::GameObject>& parent,
                         bool isLocalPlayer);
    static void AddTo(std::set<int>& ranks, int rank, const std::string& name, std::int64_t score,
                      const engine::Ref<engine::GameObject>& parent, bool isLocalPlayer);

    std::set<int> _globalRanks;
    std::set<int> _friendRanks;
};
