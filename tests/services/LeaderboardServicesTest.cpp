/*
 * Checks the leaderboard services against scripted back ends: one on PlayFab, one on Oculus, a
 * fake with seeded rows and a null one. Requests are answered only when the world settles, so the
 * helpers send a call, settle, and return what the callback delivered. Scripted refusals cover the
 * error paths, where the services differ: a failed PlayFab read is never answered, a failed Oculus
 * read is answered empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "services/FakeLeaderboardService.h"
#include "services/NameGenerator.h"
#include "services/NullLeaderboardService.h"
#include "services/NullPlatformService.h"
#include "services/OculusLeaderboardService.h"
#include "services/OculusPlatformServiceService.h"
#include "services/PlayfabLeaderboardService.h"
#include "services/PlayfabPlatformService.h"
#include "tests/services/ServicesWorld.h"

namespace {

using services::test::ServicesWorld;
using Tolvane::LeaderboardEntries;
using Tolvane::LeaderboardFilterType;
using Tolvane::LeaderboardStartAt;

bool Logged(const ServicesWorld& env, const std::string& line) {
    const auto lines = env.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// "rank:score" per row, with a "*" on the local player's.
std::vector<std::string> Rows(const LeaderboardEntries& entries) {
    std::vector<std::string> rows;
    for (const auto& [rank, entry] : entries) {
        // The map key and the rank inside the entry are two copies of one fact; checking them here
        // covers every test that prints rows.
        EXPECT_EQ(rank, entry.Rank);
        rows.push_back(std::to_string(rank) + ":" + std::to_string(entry.Score) + (entry.IsLocalUser ? "*" : ""));
    }
    return rows;
}

// Another installation's player with a score on a board of the backend.
void Rival(ServicesWorld& env, const std::string& device, int score, const std::string& board) {
    engine::sdk::LoginWithAndroidDeviceIDRequest login;
    login.AndroidDeviceId = device;
    login.CreateAccount = true;
    // The statistics request names no player, so the login has to settle before the score is sent.
    // Tests add rivals before they sign in, so that the local player is the last to log in.
    env.backend().LoginWithAndroidDeviceID(login, {}, {});
    env.Settle();
    env.backend().UpdatePlayerStatistics({{{board, score}}}, {}, {});
    env.Settle();
}

class PlayfabLeaderboardTest : public testing::Test {
protected:
    void SignIn() {
        platform.Start();
        env.Settle();
        ASSERT_NE(platform.CurrentUser(), nullptr);
    }
    // An empty optional means the callback never ran, which differs from an answer with no rows.
    std::optional<LeaderboardEntries> Read(Tolvane::ILeaderboardService& service, LeaderboardStartAt start,
                                           int limit = 10) {
        std::optional<LeaderboardEntries> answer;
        service.GetEntries("level_0", limit, LeaderboardFilterType::None, start,
                           [&answer](const LeaderboardEntries& entries) { answer = entries; });
        env.Settle();
        return answer;
    }
    std::string Submit(Tolvane::ILeaderboardService& service, std::int64_t score) {
        // Stays in place when neither callback runs, so silence cannot be mistaken for success or
        // for an error text.
        std::string outcome = "(no answer)";
        service.SubmitScore("level_0", score, [&outcome] { outcome = "success"; },
                            [&outcome](const std::string& message) { outcome = message; });
        env.Settle();
        return outcome;
    }

    // Declared before the platform, which is built from this world's backend and must be destroyed
    // first.
    ServicesWorld env;
    PlayfabPlatformService platform{env.backend()};
};

TEST_F(PlayfabLeaderboardTest, TheLocalRowShowsAtLeastTheLastScoreThisServiceSubmitted) {
    Rival(env, "rival-a", 900, "level_0");
    Rival(env, "rival-b", 100, "level_0");
    SignIn();
    {
        // Lives only in this block: the next service starts with no submission of its own, so the
        // 400 it shows can only come from the backend.
        Tolvane::PlayfabLeaderboardService earlier(platform, env.backend());
        EXPECT_EQ(Submit(earlier, 400), "success");
    }
    Tolvane::PlayfabLeaderboardService boards(platform, env.backend());
    const auto stored = Read(boards, LeaderboardStartAt::Top);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Rows(*stored), (std::vector<std::string>{"1:900", "2:400*", "3:100"})) << "the store's value stands";
    for (const auto& [rank, entry] : *stored) {
        // The shown name is derived from the player id, for rivals and the local player alike.
        EXPECT_EQ(entry.User->Name(), NameGenerator::GetDevicePlayerName(entry.User->PlayerId()));
    }
    EXPECT_EQ(stored->at(2).User->PlayerId(), platform.CurrentUser()->PlayerId());

    // A lower score is accepted but changes nothing: the store keeps 400, and the row shows the
    // larger of 400 and 300.
    EXPECT_EQ(Submit(boards, 300), "success");
    EXPECT_EQ(Rows(*Read(boards, LeaderboardStartAt::Top)), (std::vector<std::string>{"1:900", "2:400*", "3:100"}))
        << "the store keeps the better score";

    // The store still holds 400 after the refusal, yet the local row shows 800, the larger of the
    // stored and the last submitted score. It stays second because 800 is below 900.
    env.backend().script().Refuse("UpdatePlayerStatistics", "statistics are down");
    EXPECT_EQ(Submit(boards, 800), "statistics are down");
    EXPECT_EQ(Rows(*Read(boards, LeaderboardStartAt::CenteredOnViewer, 3)),
              (std::vector<std::string>{"1:900", "2:800*", "3:100"}))
        << "the last submission shows before the store has it; other rows are never changed";
    // Only the centred read uses this call; the earlier reads from the top do not add to the
    // count.
    EXPECT_EQ(env.backend().script().CallCount("GetLeaderboardAroundPlayer"), 1);
}

TEST_F(PlayfabLeaderboardTest, ReadsStartFromTheTopUnlessCentredOnTheViewer) {
    SignIn();
    Tolvane::PlayfabLeaderboardService boards(platform, env.backend());
    // Even the "centred or top" choice reads from the top; just the plain centred one takes the
    // other call, as the counts below show.
    for (const LeaderboardStartAt start : {LeaderboardStartAt::Top, LeaderboardStartAt::CenteredOnViewerOrTop,
                                           LeaderboardStartAt::Unknown}) {
        EXPECT_TRUE(Read(boards, start));
    }
    EXPECT_EQ(env.backend().script().CallCount("GetLeaderboard"), 3);
    EXPECT_EQ(env.backend().script().CallCount("GetLeaderboardAroundPlayer"), 0);
}

TEST_F(PlayfabLeaderboardTest, ARejectedReadIsLoggedAndNeverAnswered) {
    SignIn();
    Tolvane::PlayfabLeaderboardService boards(platform, env.backend());
    // The read settles without a callback, so the optional stays empty; the only trace is the
    // logged line.
    EXPECT_FALSE(Read(boards, LeaderboardStartAt::Top, 0)) << "the backend refuses a limit of 0";
    EXPECT_TRUE(Logged(env, "error"));
}

TEST_F(PlayfabLeaderboardTest, WhileSignedOutReadsAnswerAtOnceEmptyAndSubmissionsFail) {
    // No sign-in first, so there is no current user. Nothing settles in this test either, which
    // proves that both answers arrive during the call itself.
    Tolvane::PlayfabLeaderboardService boards(platform, env.backend());
    std::optional<LeaderboardEntries> answer;
    boards.GetEntries("global", 5, LeaderboardFilterType::None, LeaderboardStartAt::Top,
                      [&answer](const LeaderboardEntries& entries) { answer = entries; });
    ASSERT_TRUE(answer) << "answered before GetEntries returns";
    EXPECT_TRUE(answer->empty());
    std::string outcome;
    boards.SubmitScore("global", 500, [&outcome] { outcome = "success"; },
                       [&outcome](const std::string& message) { outcome = message; });
    EXPECT_EQ(outcome, "Must be logged in to call this method");
}

TEST_F(PlayfabLeaderboardTest, AnswersAfterTheServiceIsGoneAreDropped) {
    SignIn();
    // Held by pointer so that the test can destroy the service while its requests are still under
    // way.
    auto boards = std::make_unique<Tolvane::PlayfabLeaderboardService>(platform, env.backend());
    int answers = 0;
    boards->GetEntries("level_0", 5, LeaderboardFilterType::None, LeaderboardStartAt::Top,
                       [&answers](const LeaderboardEntries&) { ++answers; });
    boards->SubmitScore("level_0", 5, [&answers] { ++answers; }, [&answers](const std::string&) { ++answers; });
    // Has to happen before Settle, which delivers the pending answers. The counter would rise if
    // any of the three callbacks still ran.
    boards.reset();
    env.Settle();
    EXPECT_EQ(answers, 0);
}

TEST(OculusLeaderboardService, RowsKeepThePlatformsRanksAndErrorsAreAnswered) {
    ServicesWorld env;
    Tolvane::OculusPlatformServiceService platform(env.headset());
    platform.Start();
    env.Settle();
    ASSERT_NE(platform.CurrentUser(), nullptr);
    Tolvane::OculusLeaderboardService boards(platform, env.headset());

    std::string outcome;
    boards.SubmitScore("dlc_0", 500, [&outcome] { outcome = "success"; },
                       [&outcome](const std::string& message) { outcome = message; });
    env.Settle();
    EXPECT_EQ(outcome, "success");
    EXPECT_TRUE(Logged(env, "Submitting score '500' to leaderboard dlc_0"));

    std::optional<LeaderboardEntries> answer;
    const auto read = [&] {
        // Cleared before each read, so the rows of an earlier answer cannot pass for a new one.
        answer.reset();
        boards.GetEntries("dlc_0", 5, LeaderboardFilterType::None, LeaderboardStartAt::Top,
                          [&answer](const LeaderboardEntries& entries) { answer = entries; });
        env.Settle();
    };
    read();
    ASSERT_TRUE(answer);
    // The platform's board holds just the score submitted above, so the local player is ranked
    // first.
    EXPECT_EQ(Rows(*answer), std::vector<std::string>{"1:500*"});
    EXPECT_EQ(answer->at(1).User->Name(), platform.CurrentUser()->Name());

    // The earlier read left a row on the board, so an empty answer here comes from the refusal and
    // not from an empty board.
    env.headset().script().Refuse("GetEntries", "offline");
    read();
    ASSERT_TRUE(answer) << "a read error still answers";
    EXPECT_TRUE(answer->empty());

    env.headset().script().Refuse("WriteEntry", "offline");
    boards.SubmitScore("dlc_0", 700, [&outcome] { outcome = "success"; },
                       [&outcome](const std::string& message) { outcome = message; });
    env.Settle();
    // The callback gets the bare message, while the log line carries the prefix "Error: ".
    EXPECT_EQ(outcome, "offline");
    EXPECT_TRUE(Logged(env, "Error: offline"));
}

TEST(FakeLeaderboardService, SeededRowsFallWithRankAndMarkTheThird) {
    Tolvane::FakeLeaderboardService fake;
    std::optional<LeaderboardEntries> five;
    // The filter and the start position have no effect on the fake: the rows are compared below
    // with GetScores, which takes only the board and the count.
    fake.GetEntries("global", 5, LeaderboardFilterType::Friends, LeaderboardStartAt::CenteredOnViewer,
                    [&five](const LeaderboardEntries& entries) { five = entries; });
    ASSERT_TRUE(five);
    ASSERT_EQ(five->size(), 5u);
    for (const auto& [rank, entry] : *five) {
        // Each rank has its own band of 10000 points. With five rows, rank 1 lies from 50000 to
        // 59999 and rank 5 from 10000 to 19999, so scores fall with rank whatever the seed gives.
        EXPECT_GE(entry.Score, (6 - rank) * 10000) << rank;
        EXPECT_LT(entry.Score, (7 - rank) * 10000) << rank;
        EXPECT_EQ(entry.IsLocalUser, rank == 3) << rank;
        // The largest signed 32-bit value, so the unsigned id would also fit in an int.
        EXPECT_LE(entry.User->ID(), 2147483647u);
    }
    EXPECT_EQ(Rows(*five), Rows(Tolvane::FakeLeaderboardService::GetScores("global", 5))) << "the same rows each time";
    EXPECT_TRUE(Tolvane::FakeLeaderboardService::GetScores("global", 0).empty());

    Tolvane::NullLeaderboardService null;
    for (Tolvane::ILeaderboardService* service : {static_cast<Tolvane::ILeaderboardService*>(&fake),
                                                  static_cast<Tolvane::ILeaderboardService*>(&null)}) {
        int successes = 0;
        // Both services report success before the call returns, as there is no world here to
        // settle.
        service->SubmitScore("level_3", 12, [&successes] { ++successes; }, [](const std::string&) {});
        EXPECT_EQ(successes, 1);
    }
    std::optional<LeaderboardEntries> none;
    null.GetEntries("global", 5, LeaderboardFilterType::None, LeaderboardStartAt::Top,
                    [&none](const LeaderboardEntries& entries) { none = entries; });
    // The null service still runs the callback, with no rows, so a caller waiting for an answer is
    // not left hanging.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

}  // namespace
