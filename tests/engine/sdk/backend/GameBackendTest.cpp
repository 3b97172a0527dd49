/*
 * Exercises sign-in, statistics and leaderboards of a backend whose requests run on a worker and
 * whose answers are delivered by a world step. The fixture helpers wrap each request in Answer,
 * which sends, waits for the worker and steps one frame, so they read like blocking calls.
 * Requests act for the player who logged in last, which makes the order of Login, Submit and the
 * reads significant. Data lives in the test's folder and outlasts a restart, while the login does
 * not. Scripted rules replace or delay answers by call name.
 */
#include "engine/sdk/backend/GameBackend.h"

#include "tests/engine/sdk/SdkTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine::sdk {
namespace {

using Row = std::pair<std::string, std::int32_t>;  // player id, value

class GameBackendTest : public testing::Test {
protected:
    GameBackend& backend() { return World::Current().GetSystem<GameBackend>(); }

    // Sends, waits for the worker, then steps one frame: the answer arrives in that frame.
    template <class Send>
    void Answer(Send send) {
        // The callbacks run inside Steps, before this function returns, so the senders may capture
        // their locals by reference. Without WaitIdle the step could run before the worker had
        // finished, and the answer would miss it.
        send();
        backend().WaitIdle();
        env.Steps(1);
    }

    // Makes the device's player the current one and returns its id, creating the account if
    // needed. On an error the test is marked failed and the id stays empty.
    std::string Login(const std::string& deviceId, bool* newlyCreated = nullptr) {
        std::string id;
        Answer([&] {
            backend().LoginWithAndroidDeviceID(
                {deviceId, true, {}},
                [&](const LoginResult& result) {
                    id = result.PlayFabId;
                    // Written on success alone, so a caller's flag keeps its old value if the
                    // login fails.
                    if (newlyCreated) *newlyCreated = result.NewlyCreated;
                },
                [](const BackendError& error) { ADD_FAILURE() << error.ErrorMessage; });
        });
        return id;
    }

    // Stores the value for the player who logged in last. The done flag catches the case where
    // neither callback runs, which would otherwise pass unnoticed.
    void Submit(const std::string& board, std::int32_t value) {
        bool done = false;
        Answer([&] {
            backend().UpdatePlayerStatistics({{{board, value}}}, [&](const auto&) { done = true; },
                                             [](const BackendError& error) { ADD_FAILURE() << error.ErrorMessage; });
        });
        EXPECT_TRUE(done);
    }

    // Positions start at 0, and start is the position of the first row wanted. An empty result can
    // mean an empty page or a failed read, but the failed read also marks the test as failed.
    std::vector<PlayerLeaderboardEntry> Top(const std::string& board, int start, int count) {
        std::vector<PlayerLeaderboardEntry> rows;
        Answer([&] {
            backend().GetLeaderboard({board, start, count}, [&](const auto& result) { rows = result.Leaderboard; },
                                     [](const BackendError& error) { ADD_FAILURE() << error.ErrorMessage; });
        });
        return rows;
    }

    // The window is placed around the current player, so callers log in as the reader first.
    std::vector<PlayerLeaderboardEntry> Around(const std::string& board, int count) {
        std::vector<PlayerLeaderboardEntry> rows;
        Answer([&] {
            backend().GetLeaderboardAroundPlayer(
                {board, count, {}}, [&](const auto& result) { rows = result.Leaderboard; },
                [](const BackendError& error) { ADD_FAILURE() << error.ErrorMessage; });
        });
        return rows;
    }

    // Seeds `board` with one player per value, in the order given; returns their ids.
    std::vector<std::string> Seed(const std::string& board, const std::vector<std::int32_t>& values) {
        // Index i in the result belongs to device "seed-i", so a test can log in as that player
        // again later. The last seeded player stays logged in afterwards.
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < values.size(); ++i) {
            ids.push_back(Login("seed-" + std::to_string(i)));
            Submit(board, values[i]);
        }
        return ids;
    }

    test::SdkWorld env;
};

std::vector<std::int32_t> Positions(const std::vector<PlayerLeaderboardEntry>& rows) {
    std::vector<std::int32_t> positions;
    for (const auto& row : rows) positions.push_back(row.Position);
    return positions;
}

// Drops the position and keeps id and value, so row order is compared separately from the numbers
// that Positions checks.
std::vector<Row> Rows(const std::vector<PlayerLeaderboardEntry>& rows) {
    std::vector<Row> out;
    for (const auto& row : rows) out.emplace_back(row.PlayFabId, row.StatValue);
    return out;
}

// A known device must return the same id with the created flag false, both in the same run and
// after a restart.
TEST_F(GameBackendTest, SignInCreatesOneAccountPerDeviceIdAndFindsItAgain) {
    bool created = false;
    const std::string first = Login("device-a", &created);
    EXPECT_TRUE(created);
    EXPECT_THAT(first, testing::MatchesRegex("[0-9A-F]{16}"));
    EXPECT_TRUE(backend().IsClientLoggedIn());

    EXPECT_EQ(Login("device-a", &created), first);
    EXPECT_FALSE(created);
    EXPECT_NE(Login("device-b"), first);

    env.Restart();
    // The session isn't stored, so the player has to sign in again, although the account itself is
    // found.
    EXPECT_FALSE(backend().IsClientLoggedIn());
    EXPECT_EQ(Login("device-a", &created), first);
    EXPECT_FALSE(created);
}

TEST_F(GameBackendTest, AnswersArriveOnTheMainThreadInALaterFrameOnlyOnce) {
    int answers = 0;
    backend().LoginWithAndroidDeviceID({"device-a", true, {}}, [&](const auto&) { ++answers; },
                                       [&](const auto&) { ++answers; });
    backend().WaitIdle();
    // The worker is done, yet neither the callback nor the login state may change before a frame
    // runs. Game code can rely on both changing on the stepping thread.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(backend().IsClientLoggedIn());
    env.Steps(1);
    EXPECT_EQ(answers, 1);
    // Extra frames guard against an answer being delivered again.
    env.Steps(3);
    EXPECT_EQ(answers, 1);
}

TEST_F(GameBackendTest, LoginWithoutCreateAccountFindsNoNewDevice) {
    std::optional<BackendError> error;
    Answer([&] {
        // The second field is false here, so an unknown device is an error and no account is made.
        backend().LoginWithAndroidDeviceID({"unknown", false, {}}, [](const auto&) { ADD_FAILURE(); },
                                           [&](const BackendError& e) { error = e; });
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, "AccountNotFound");
    EXPECT_FALSE(backend().IsClientLoggedIn());
}

TEST_F(GameBackendTest, RequestsWhileLoggedOutFailThroughTheErrorCallback) {
    std::vector<std::string> messages;
    const auto onError = [&](const BackendError& e) { messages.push_back(e.ErrorMessage); };
    Answer([&] {
        backend().UpdatePlayerStatistics({{{"global", 5}}}, [](const auto&) { ADD_FAILURE(); }, onError);
        backend().GetLeaderboard({"global", 0, 5}, [](const auto&) { ADD_FAILURE(); }, onError);
    });
    EXPECT_THAT(messages, testing::Each(std::string("Must be logged in to call this method")));
    // Each also accepts an empty list, so the count is what proves that both requests were
    // answered.
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(GameBackendTest, StatisticsKeepTheHighestValue) {
    const std::string me = Login("device-a");
    Submit("global", 500);
    Submit("global", 300);
    EXPECT_THAT(Rows(Top("global", 0, 10)), testing::ElementsAre(Row{me, 500}));
    Submit("global", 700);
    // The smallest 32-bit value, written as a subtraction because 2147483648 doesn't fit an int.
    // It must neither replace 700 nor wrap around to a large value.
    Submit("global", -2147483647 - 1);
    EXPECT_THAT(Rows(Top("global", 0, 10)), testing::ElementsAre(Row{me, 700}));
}

TEST_F(GameBackendTest, TopReadsHaveZeroBasedPositionsAndStableTies) {
    // Three players share 40. They must be listed in the order they were seeded, 1, 2 and 4, or
    // pages read one after the other could repeat or miss a row.
    const auto ids = Seed("level_3", {10, 40, 40, 20, 40, 5});
    EXPECT_THAT(Rows(Top("level_3", 0, 10)),
                testing::ElementsAre(Row{ids[1], 40}, Row{ids[2], 40}, Row{ids[4], 40}, Row{ids[3], 20},
                                     Row{ids[0], 10}, Row{ids[5], 5}));
    EXPECT_THAT(Positions(Top("level_3", 0, 10)), testing::ElementsAre(0, 1, 2, 3, 4, 5));
    // Positions on a later page count from the top of the board, so the page starting at 2 reports
    // 2 and 3, not 0 and 1.
    EXPECT_THAT(Rows(Top("level_3", 2, 2)), testing::ElementsAre(Row{ids[4], 40}, Row{ids[3], 20}));
    EXPECT_THAT(Positions(Top("level_3", 2, 2)), testing::ElementsAre(2, 3));
    // Six rows end at position 5, so a page starting at 6 is empty and is not an error. An unknown
    // board behaves the same way.
    EXPECT_TRUE(Top("level_3", 6, 5).empty());
    EXPECT_TRUE(Top("no_such_board", 0, 5).empty());
}

// The player's place among 10 seeded rows (values 100, 90, ..., 10), window of 5.
struct AroundCase {
    int playerIndex;  // which seeded player reads; -1: a player with no value
    std::vector<std::int32_t> positions;
};

// GoogleTest finds this overload by its name and uses it to show the parameter in messages instead
// of raw bytes.
void PrintTo(const AroundCase& c, std::ostream* os) { *os << "player " << c.playerIndex; }

class GameBackendAroundTest : public GameBackendTest, public testing::WithParamInterface<AroundCase> {};

TEST_P(GameBackendAroundTest, AroundPlayerReadsAWindowInsideTheBoard) {
    // Seeded in falling order, so a player's index is also its position and its value is 100 - 10
    // * index.
    const auto ids = Seed("dlc_0", {100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    // Logging in again moves the session away from the last seeded player to the one who reads.
    const std::string reader = GetParam().playerIndex < 0 ? Login("no-score") : Login("seed-" + std::to_string(GetParam().playerIndex));
    const auto rows = Around("dlc_0", 5);
    EXPECT_THAT(Positions(rows), testing::ElementsAreArray(GetParam().positions));
    const auto mine = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.PlayFabId == reader; });
    ASSERT_NE(mine, rows.end());
    // A reader without a value is still listed, with 0, after the ten seeded rows and so at
    // position 10.
    if (GetParam().playerIndex < 0) {
        EXPECT_EQ(mine->StatValue, 0);
        EXPECT_EQ(mine->Position, 10);
    } else {
        EXPECT_EQ(mine->Position, GetParam().playerIndex);
        EXPECT_EQ(mine->StatValue, 100 - 10 * GetParam().playerIndex);
    }
}

// A window of 5 starts two places above the reader and is pushed back inside the board at either
// end. Position 5 starts at 3. Position 1 would start at -1 and starts at 0. Position 9 would
// start at 7, but ten rows allow 5 at most. The reader without a value makes eleven rows, so its
// start is 6, not 8.
INSTANTIATE_TEST_SUITE_P(Places, GameBackendAroundTest,
                         testing::Values(AroundCase{5, {3, 4, 5, 6, 7}}, AroundCase{0, {0, 1, 2, 3, 4}},
                                         AroundCase{1, {0, 1, 2, 3, 4}}, AroundCase{9, {5, 6, 7, 8, 9}},
                                         AroundCase{-1, {6, 7, 8, 9, 10}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign of -1 needs a word of its own.
                             const int index = info.param.playerIndex;
                             return index < 0 ? std::string("NoValue") : "Position" + std::to_string(index);
                         });

TEST_F(GameBackendTest, AStatisticNameWithQuotesIsStoredAsItself) {
    // The quotes must be treated as part of the name: the board is found under the full text, also
    // after a restart, and nothing is stored under the part before the first quote.
    const std::string name = "level_'); DROP TABLE ranked_values; --\"";
    const std::string me = Login("device-a");
    Submit(name, 42);
    EXPECT_THAT(Rows(Top(name, 0, 5)), testing::ElementsAre(Row{me, 42}));
    EXPECT_TRUE(Top("level_", 0, 5).empty());
    env.Restart();
    Login("device-a");
    EXPECT_THAT(Rows(Top(name, 0, 5)), testing::ElementsAre(Row{me, 42}));
}

TEST_F(GameBackendTest, AReadScriptedNeverToAnswerCallsNeither) {
    Login("device-a");
    backend().script().NeverAnswer("GetLeaderboard");
    int calls = 0;
    Answer([&] {
        backend().GetLeaderboard({"global", 0, 5}, [&](const auto&) { ++calls; }, [&](const auto&) { ++calls; });
    });
    // Twenty frames make sure the answer isn't merely late.
    env.Steps(20);
    EXPECT_EQ(calls, 0);
    // The player has no value on this board, so the single row is their own.
    EXPECT_EQ(Around("global", 5).size(), 1u);  // other calls still answer
}

TEST_F(GameBackendTest, ScriptedRefusalDelayAndSingleFailure) {
    backend().script().Refuse("LoginWithAndroidDeviceID", "refused");
    std::optional<BackendError> error;
    Answer([&] {
        backend().LoginWithAndroidDeviceID({"device-a", true, {}}, [](const auto&) { ADD_FAILURE(); },
                                           [&](const BackendError& e) { error = e; });
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "refused");
    // Clears the refusal, without which the login below would fail too.
    backend().script().Reset();

    Login("device-a");
    // The two rules combine: both reads are held back, and the second of them also fails.
    backend().script().Delay("GetLeaderboard", 3);
    backend().script().FailCall("GetLeaderboard", 2, "second fails");
    std::vector<std::string> seen;
    backend().GetLeaderboard({"global", 0, 5}, [&](const auto&) { seen.push_back("ok"); },
                             [&](const BackendError& e) { seen.push_back(e.ErrorMessage); });
    backend().GetLeaderboard({"global", 0, 5}, [&](const auto&) { seen.push_back("ok"); },
                             [&](const BackendError& e) { seen.push_back(e.ErrorMessage); });
    backend().WaitIdle();
    // A delay of 3 means three frames pass without an answer and the fourth delivers it. The final
    // check leaves the order of the two answers open.
    env.Steps(3);
    EXPECT_TRUE(seen.empty());
    env.Steps(1);
    EXPECT_THAT(seen, testing::UnorderedElementsAre("ok", "second fails"));
}

// Covers a count of 0, a negative start, an empty board name and an update without statistics.
// Each must reach the error callback with the same code, and the four codes show that none was
// lost.
TEST_F(GameBackendTest, InvalidRequestsAreRefusedWithoutReachingTheStore) {
    Login("device-a");
    std::vector<std::string> codes;
    const auto onError = [&](const BackendError& e) { codes.push_back(e.Error); };
    Answer([&] {
        backend().GetLeaderboard({"global", 0, 0}, [](const auto&) { ADD_FAILURE(); }, onError);
        backend().GetLeaderboard({"global", -1, 5}, [](const auto&) { ADD_FAILURE(); }, onError);
        backend().GetLeaderboardAroundPlayer({"", 5, {}}, [](const auto&) { ADD_FAILURE(); }, onError);
        backend().UpdatePlayerStatistics({}, [](const auto&) { ADD_FAILURE(); }, onError);
    });
    EXPECT_THAT(codes, testing::ElementsAre("InvalidParams", "InvalidParams", "InvalidParams", "InvalidParams"));
}

TEST_F(GameBackendTest, AnswersPendingWhenTheWorldGoesAreDropped) {
    int calls = 0;
    backend().LoginWithAndroidDeviceID({"device-a", true, {}}, [&](const auto&) { ++calls; },
                                       [&](const auto&) { ++calls; });
    // The answer may be ready or still in work when the world is destroyed. In both cases neither
    // callback may run, because what they captured could be gone by then.
    env.world.reset();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine::sdk
