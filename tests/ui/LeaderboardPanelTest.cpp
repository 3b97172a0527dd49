/*
 * Tests the leaderboard panel at two levels: rows written straight into the global group, and
 * refreshes started through the interface that read from the game's leaderboard service. A refresh
 * clears the panel, sends one read for the top and one for the rows around the player, then merges
 * the answers into the same rows. The tests set up the service's answers by start position before
 * they start a refresh, then step frames, because the rows fill only as time passes. Each test
 * begins with LoadScene, since the panel and the service belong to the loaded scene.
 */
#include <memory>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "ui/Leaderboard.h"
#include "ui/LeaderboardEntry.h"

namespace uitest {
namespace {

using Tolvane::LeaderboardStartAt;

// A user known by name alone: the name doubles as the player id, and the numeric ID is 1 for every
// instance. The local player is therefore marked by the row's own flag in Row, not by the user.
struct Player : Tolvane::IUser {
    explicit Player(std::string name) : m_name(std::move(name)) {}
    std::uint64_t ID() const override { return 1; }
    std::string Name() const override { return m_name; }
    std::string PlayerId() const override { return m_name; }
    std::string m_name;
};

// Builds one service answer. The rank is given again as the key in the service's rows, so both
// must agree, as in {4, Row(4, "A", 500)}.
Tolvane::LeaderboardEntry Row(int rank, const std::string& name, std::int64_t score, bool local = false) {
    Tolvane::LeaderboardEntry row;
    row.Rank = rank;
    row.Score = score;
    row.User = std::make_shared<Player>(name);
    row.IsLocalUser = local;
    return row;
}

class LeaderboardPanelTest : public InterfaceTest {
protected:
    Leaderboard& Panel() const { return *Gui().leaderboard; }
    // The global group's visible rows as "rank name score", top-down.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        // Hidden rows are skipped, so a cleared panel gives an empty list although its row objects
        // remain.
        for (LeaderboardEntry* row : Leaderboard::Rows(Panel()._globalEntries)) {
            if (row->Visible()) shown.push_back(row->_rank->text() + " " + row->_name->text() + " " + row->_score->text());
        }
        return shown;
    }
};

TEST_F(LeaderboardPanelTest, RowsFillTopDownOneRankOnceAndTheSeventhIsDropped) {
    LoadScene();
    ASSERT_EQ(Leaderboard::Rows(Panel()._globalEntries).size(), 6u);
    for (int rank : {1, 4, 5, 6, 7, 8}) Panel().AddGlobalEntry(rank, "P" + std::to_string(rank), rank * 10, false);
    // With all six rows taken, rank 1 comes a second time and rank 9 is new. The first keeps its
    // old name and score, the second finds no row.
    Panel().AddGlobalEntry(1, "Other", 999, false);
    Panel().AddGlobalEntry(9, "P9", 90, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 P1 10", "4 P4 40", "5 P5 50", "6 P6 60", "7 P7 70", "8 P8 80"}));

    Panel().ClearAllEntries();
    EXPECT_TRUE(Shown().empty());
    for (LeaderboardEntry* row : Leaderboard::Rows(Panel()._friendEntries)) EXPECT_FALSE(Active(row->_background));
    // The score is larger than 32 bits can hold, so its text shows that nothing on the way narrows
    // it.
    Panel().AddGlobalEntry(9, "P9", 5'000'000'000LL, false);
    EXPECT_EQ(Shown(), std::vector<std::string>{"9 P9 5000000000"}) << "a rank dropped before is free after a clear";
}

TEST_F(LeaderboardPanelTest, TheLocalPlayersRowIsHighlightedUntilTheRowIsReused) {
    LoadScene();
    LeaderboardEntry& first = *Leaderboard::Rows(Panel()._globalEntries)[0];
    Panel().AddGlobalEntry(3, "Me", 10, true);
    EXPECT_EQ(first._background->color(), first._highlighted);
    Panel().ClearAllEntries();
    // After the clear this entry lands in the same first row, which must lose the highlight left
    // by the local player.
    Panel().AddGlobalEntry(1, "Someone", 20, false);
    EXPECT_EQ(first._background->color(), first._normal);
}

// --- the refresh ---------------------------------------------------------------------------------

TEST_F(LeaderboardPanelTest, TheRefreshMergesTheTopRowAndTheRowsAroundThePlayer) {
    LoadScene();
    auto& service = *game->leaderboards;
    service.rows[LeaderboardStartAt::Top] = {{1, Row(1, "Top", 900)}};
    service.rows[LeaderboardStartAt::CenteredOnViewer] = {
        {4, Row(4, "A", 500)}, {5, Row(5, "Me", 400, true)}, {6, Row(6, "B", 300)}};
    // A row from before the refresh; it must vanish in the call itself, before any frame runs.
    Panel().AddGlobalEntry(2, "Stale", 1, false);
    Gui().UpdateLeaderboardScores("level_2");
    EXPECT_TRUE(Shown().empty()) << "cleared at once";
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Top 900", "4 A 500", "5 Me 400", "6 B 300"}))
        << "filled one frame after the start when the service answers at once";
    ASSERT_EQ(service.reads.size(), 2u);
    EXPECT_EQ(service.reads[0].leaderboardId, "level_2");
    EXPECT_EQ(service.reads[0].limit, 1);
    EXPECT_EQ(service.reads[0].start, LeaderboardStartAt::Top);
    EXPECT_EQ(service.reads[1].limit, 5);
    EXPECT_EQ(service.reads[1].start, LeaderboardStartAt::CenteredOnViewer);
}

TEST_F(LeaderboardPanelTest, APlayerAtTheTopIsShownOnceFromTheLaterAnswer) {
    LoadScene();
    auto& service = *game->leaderboards;
    // Both answers hold rank 1, and only the second marks it as local. The flag checked at the end
    // thus tells which answer won, which name and score could not.
    service.rows[LeaderboardStartAt::Top] = {{1, Row(1, "Me", 900, false)}};
    service.rows[LeaderboardStartAt::CenteredOnViewer] = {{1, Row(1, "Me", 900, true)}, {2, Row(2, "B", 300)}};
    Gui().UpdateLeaderboardScores("global");
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Me 900", "2 B 300"}));
    EXPECT_TRUE(Leaderboard::Rows(Panel()._globalEntries)[0]->IsLocalPlayer());
}

TEST_F(LeaderboardPanelTest, ADelayedRefreshWaitsASecondAndASilentReadSevenMore) {
    LoadScene();
    auto& service = *game->leaderboards;
    service.rows[LeaderboardStartAt::Top] = {{1, Row(1, "Top", 900)}};
    // A silent start position never calls back, so the refresh can only end by its own time limit.
    service.silent.insert(LeaderboardStartAt::CenteredOnViewer);
    Gui().UpdateLeaderboardScoresWithDelay("level_0");
    Seconds(0.98f);
    EXPECT_TRUE(service.reads.empty()) << "the reads wait a frame and a second";
    Seconds(0.1f);
    EXPECT_EQ(service.reads.size(), 2u);
    // The steps add up to 1.08 s, then 7.88 s, then 8.28 s. The reads start just after 1 s, so
    // their seven seconds run out just after 8 s, between the last two checks.
    Seconds(6.8f);
    EXPECT_TRUE(Shown().empty()) << "waiting for the read that never answers";
    Seconds(0.4f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"1 Top 900"});
}

TEST_F(LeaderboardPanelTest, EmptyAnswersLeaveThePanelEmpty) {
    LoadScene();
    Panel().AddGlobalEntry(3, "Stale", 1, false);
    // No answers are set up here, so the stale row must go and nothing may take its place.
    Gui().UpdateLeaderboardScores("dlc_0");
    Frames(2);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace uitest
