/*
 * Runs user and leaderboard requests of a headset platform against a store in the test's folder.
 * SetUp signs in as alice, and SignInAs switches the user, who then owns the writes and the
 * centred or friends reads that follow. A request returns an object to which a completion handler
 * is attached; Await attaches one, waits for the worker and steps the frame that delivers the
 * message. After a restart the tests sign in again before sending requests. One test also uses
 * GameBackend, to show that equal board names stay apart.
 */
#include "engine/sdk/headsetplatform/HeadsetPlatform.h"

#include "engine/sdk/backend/GameBackend.h"
#include "tests/engine/sdk/SdkTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace engine::sdk {
namespace {

class HeadsetPlatformTest : public testing::Test {
protected:
    HeadsetPlatform& platform() { return World::Current().GetSystem<HeadsetPlatform>(); }

    void SetUp() override { SignInAs("alice"); }

    // Can be called repeatedly in one world. Initialize has to follow Configure, because requests
    // sent after Configure alone answer an error.
    void SignInAs(const std::string& name) {
        HeadsetPlatform::Settings settings;
        settings.userName = name;
        platform().Configure(settings);
        platform().Initialize();
    }

    // Waits for the worker and steps one frame, in which the message is pumped.
    template <class T>
    HeadsetMessage<T> Await(HeadsetRequest<T> request) {
        // An optional tells "no message yet" from an empty message, which the two checks around
        // the step depend on.
        std::optional<HeadsetMessage<T>> answer;
        request.OnComplete([&](const HeadsetMessage<T>& message) { answer = message; });
        platform().WaitIdle();
        // The worker has finished, but the handler must wait for the frame.
        EXPECT_FALSE(answer);
        env.Steps(1);
        EXPECT_TRUE(answer);
        // The fallback lets a test go on after a missing answer; reading the empty optional would
        // be undefined.
        return answer.value_or(HeadsetMessage<T>{});
    }

    // Leaves this user signed in, so a test that reads as someone else must call SignInAs
    // afterwards.
    void Write(const std::string& name, std::int64_t score) {
        SignInAs(name);
        EXPECT_FALSE(Await(platform().WriteEntry("global", score)).IsError);
    }

    static std::vector<std::pair<std::string, std::int64_t>> Rows(const HeadsetEntryList& entries) {
        std::vector<std::pair<std::string, std::int64_t>> rows;
        for (const auto& entry : entries) rows.emplace_back(entry.User.OculusID, entry.Score);
        return rows;
    }
    // Kept apart from Rows, because a filtered or centred read can begin at a rank other than 1.
    static std::vector<int> Ranks(const HeadsetEntryList& entries) {
        std::vector<int> ranks;
        for (const auto& entry : entries) ranks.push_back(entry.Rank);
        return ranks;
    }

    test::SdkWorld env;
};

// The id is tied to the user name: alice gets the same one in a new world, and bob gets a
// different one.
TEST_F(HeadsetPlatformTest, TheLoggedInUserKeepsItsIdAcrossRuns) {
    const auto first = Await(platform().GetLoggedInUser());
    ASSERT_FALSE(first.IsError);
    EXPECT_EQ(first.Data.OculusID, "alice");
    EXPECT_NE(first.Data.ID, 0u);
    env.Restart();
    SignInAs("alice");
    EXPECT_EQ(Await(platform().GetLoggedInUser()).Data.ID, first.Data.ID);
    SignInAs("bob");
    EXPECT_NE(Await(platform().GetLoggedInUser()).Data.ID, first.Data.ID);
}

TEST_F(HeadsetPlatformTest, RequestsBeforeInitialiseAnswerAnError) {
    // Undoes the sign-in from SetUp; without it the request would succeed.
    platform().Configure({});
    const auto message = Await(platform().GetLoggedInUser());
    EXPECT_TRUE(message.IsError);
    EXPECT_FALSE(message.GetError().Message.empty());
}

TEST_F(HeadsetPlatformTest, EntriesRankFromOneAndWritesKeepTheHigherUnlessForced) {
    Write("alice", 300);
    Write("bob", 500);
    Write("carol", 100);
    Write("alice", 200);  // lower: kept at 300
    auto top = Await(platform().GetEntries("global", 10, LeaderboardFilterType::None, LeaderboardStartAt::Top));
    EXPECT_THAT(Rows(top.Data), testing::ElementsAre(std::pair<std::string, std::int64_t>{"bob", 500},
                                                     std::pair<std::string, std::int64_t>{"alice", 300},
                                                     std::pair<std::string, std::int64_t>{"carol", 100}));
    EXPECT_THAT(Ranks(top.Data), testing::ElementsAre(1, 2, 3));

    SignInAs("bob");
    // The last argument forces the write, so bob falls from 500 to 50 and alice leads with 300.
    EXPECT_TRUE(Await(platform().WriteEntry("global", 50, true)).Data);
    top = Await(platform().GetEntries("global", 1, LeaderboardFilterType::None, LeaderboardStartAt::Top));
    EXPECT_THAT(Rows(top.Data), testing::ElementsAre(std::pair<std::string, std::int64_t>{"alice", 300}));
}

TEST_F(HeadsetPlatformTest, CentredReadsAndFriendsFilter) {
    // p0 to p6 get 100 down to 94, so the rank of each is its number plus one.
    for (int i = 0; i < 7; ++i) Write(std::string("p").append(std::to_string(i)), 100 - i);
    SignInAs("p5");
    const auto centred = Await(platform().GetEntries("global", 3, LeaderboardFilterType::None,
                                                     LeaderboardStartAt::CenteredOnViewer));
    // p5 has rank 6, and a window of 3 takes one neighbour on each side.
    EXPECT_THAT(Ranks(centred.Data), testing::ElementsAre(5, 6, 7));
    const auto friends = Await(platform().GetEntries("global", 5, LeaderboardFilterType::Friends,
                                                     LeaderboardStartAt::Top));
    // The reader is the sole row left by the filter, yet it keeps rank 6 from the whole board and
    // isn't renumbered to 1.
    EXPECT_THAT(Ranks(friends.Data), testing::ElementsAre(6));

    SignInAs("newcomer");
    // A viewer without an entry has nothing to centre on, so the read succeeds with no rows. The
    // variant with the fallback returns the top of the board instead.
    EXPECT_TRUE(Await(platform().GetEntries("global", 3, LeaderboardFilterType::None,
                                            LeaderboardStartAt::CenteredOnViewer)).Data.empty());
    EXPECT_THAT(Ranks(Await(platform().GetEntries("global", 2, LeaderboardFilterType::None,
                                                  LeaderboardStartAt::CenteredOnViewerOrTop)).Data),
                testing::ElementsAre(1, 2));
    // A count of 0 is an error, not an empty list.
    EXPECT_TRUE(Await(platform().GetEntries("global", 0, LeaderboardFilterType::None,
                                            LeaderboardStartAt::Top)).IsError);
}

TEST_F(HeadsetPlatformTest, SharesTheStoreWithTheGameBackendWithoutMixingBoards) {
    Write("alice", 900);
    auto& backend = World::Current().GetSystem<GameBackend>();
    // Both callbacks may be null when the answer doesn't matter.
    backend.LoginWithAndroidDeviceID({"device", true, {}}, nullptr, nullptr);
    backend.WaitIdle();
    env.Steps(1);
    // Starts with one row, so an empty list at the end proves that the callback ran and replaced
    // it.
    std::vector<PlayerLeaderboardEntry> rows{PlayerLeaderboardEntry{}};
    backend.GetLeaderboard({"global", 0, 10}, [&](const auto& result) { rows = result.Leaderboard; }, nullptr);
    backend.WaitIdle();
    env.Steps(1);
    EXPECT_TRUE(rows.empty());
}

TEST_F(HeadsetPlatformTest, ScriptedFailureAndSilence) {
    platform().script().FailCall("GetLoggedInUser", 1, "no user");
    const auto failed = Await(platform().GetLoggedInUser());
    EXPECT_TRUE(failed.IsError);
    EXPECT_EQ(failed.GetError().Message, "no user");

    platform().script().NeverAnswer("WriteEntry");
    bool answered = false;
    // Await can't be used here, since it expects an answer.
    platform().WriteEntry("global", 5).OnComplete([&](const auto&) { answered = true; });
    platform().WaitIdle();
    env.Steps(10);
    EXPECT_FALSE(answered);
}

TEST_F(HeadsetPlatformTest, InitialiseCanBeRefused) {
    // SetUp has already initialised the platform, so it is configured again to test a first start.
    platform().Configure({});
    platform().script().Refuse("Initialize", "no headset");
    // Started after Configure, so the single message must come from the refused Initialize.
    test::LogCapture log;
    platform().Initialize();
    EXPECT_FALSE(platform().IsInitialized());
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_THAT(log.messages()[0].text, testing::HasSubstr("no headset"));
}

}  // namespace
}  // namespace engine::sdk
