/*
 * Checks that repeated autoplayed runs on one data folder share a single leaderboard account that
 * keeps the better score. Each run has its own world but reloads the preferences at its start and
 * saves them at its end, so the folder is what carries the player from run to run. The test then
 * compares the standings, the level's board and the analytics files written beside the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "apps/snowfight/AutoplayRun.h"
#include "apps/snowfight/LeaderboardStanding.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Game.h"
#include "services/ILeaderboardService.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

struct Played {
    AutoplayResult result;
    Standing standing;
    std::optional<Tolvane::LeaderboardEntries> board;  // the level's whole board after the run
};

// One run of the program's default autoplay on `data`, as main runs it.
Played Autoplay(std::uint32_t seed) {
    // Takes the state from disk, so what this run knows of earlier ones is what they saved.
    engine::PlayerPrefs::Reload();
    Played played;
    engine::World world(seed);
    Content::Register(world);
    world.LoadSceneNow(1);
    AutoplayRun run(world, {0, 600.0f}, [](const std::string&) {});
    played.result = run.Play();
    Game* game = Game::instance.get();
    // Without a game there is nothing to ask; the board stays empty and the standing stays at its
    // defaults.
    if (!game) return played;
    played.standing = LeaderboardStanding::Read(world, *game, 0, AutoplayRun::FrameTime);
    game->Leaderboards().GetEntries("level_0", 10, Tolvane::LeaderboardFilterType::None,
                                    Tolvane::LeaderboardStartAt::Top,
                                    [&played](const Tolvane::LeaderboardEntries& rows) { played.board = rows; });
    // Gives the query a frame to answer in. The callback writes into the local result, so this has
    // to happen before the return.
    world.Step(AutoplayRun::FrameTime);
    // The next run starts with a reload, so a score not saved here would be lost to it.
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    engine::Application::ClearQuitRequest();
    return played;
}

TEST(LeaderboardStanding, TwoRunsOnOneInstallationShowOneNameAndKeepTheBetterScore) {
    engine::test::TempFolder data;
    engine::Application::SetPersistentDataPath(data.path().string());
    const Played first = Autoplay(0u);
    // The next seed that scores apart from the first; the runs in between score as the first did,
    // so the best stays the better of the two.
    Played second = Autoplay(1u);
    // Tries seeds 2 to 5 at most and stops at the first whose score differs from the first run's.
    // If none does, the ASSERT_NE on the scores below ends the test.
    for (unsigned seed = 2; seed < 6 && second.result.score == first.result.score; ++seed) second = Autoplay(seed);
    engine::PlayerPrefs::Reload();
    const std::string deviceId = engine::PlayerPrefs::GetString("_deviceId");
    ASSERT_EQ(deviceId.size(), 36u);
    for (const char* events : {"engine-analytics.jsonl", "event-analytics.jsonl"}) {
        std::ifstream file(data.path() / events);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("level_complete"), std::string::npos) << events;
        EXPECT_EQ(text.find(deviceId), std::string::npos) << events << " must never carry the device id";
    }

    ASSERT_EQ(first.result.end, AutoplayResult::End::Finished) << AutoplayRun::Describe(first.result);
    ASSERT_EQ(second.result.end, AutoplayResult::End::Finished) << AutoplayRun::Describe(second.result);
    ASSERT_NE(first.result.score, second.result.score) << "the seeds should score apart for this test to bite";
    // Either run may be the better one. With scores of 900 and then 700, the board must still show
    // 900 after the second run; with 700 and then 900, it must have moved up to 900.
    const int best = std::max(first.result.score, second.result.score);

    ASSERT_EQ(first.standing.boards.size(), 2u) << LeaderboardStanding::Describe(first.standing);
    EXPECT_FALSE(first.standing.playerName.empty());
    EXPECT_EQ(second.standing.playerName, first.standing.playerName);
    ASSERT_EQ(second.standing.boards.size(), 2u) << LeaderboardStanding::Describe(second.standing);
    // The folder was empty before the first run, so its own score is the best so far.
    EXPECT_EQ(first.standing.boards[0].score, first.result.score);
    EXPECT_EQ(second.standing.boards[0].board, "level_0");
    EXPECT_EQ(second.standing.boards[0].rank, 1);
    EXPECT_EQ(second.standing.boards[0].score, best);
    EXPECT_EQ(second.standing.boards[1].board, "global");

    ASSERT_TRUE(second.board);
    ASSERT_EQ(second.board->size(), 1u) << "one account for the installation";
    // Rows are keyed by rank from 1, so at(1) is the only row of a board of size 1.
    EXPECT_TRUE(second.board->at(1).IsLocalUser);
    EXPECT_EQ(second.board->at(1).Score, best);
    EXPECT_EQ(LeaderboardStanding::Describe(second.standing),
              "player \"" + first.standing.playerName + "\": rank 1 on level_0 with " + std::to_string(best) +
                  ", rank 1 on global with " + std::to_string(second.standing.boards[1].score));
}

}  // namespace
