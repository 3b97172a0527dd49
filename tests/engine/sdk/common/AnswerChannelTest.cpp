/*
 * Checks the two building blocks behind the services' answers. AnswerChannel posts a callback to a
 * world's main thread after a number of frames and drops it once its owner or the world is gone.
 * ServiceScript decides for each call, by name and call count, whether it is answered, failed,
 * delayed or left silent.
 */
#include "engine/sdk/common/AnswerChannel.h"
#include "engine/sdk/common/ServiceScript.h"

#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace engine::sdk {
namespace {

TEST(AnswerChannelTest, AnswersArriveAfterTheGivenFramesAndNotOnceTheOwnerIsGone) {
    World world;
    Lifetime owner;
    const AnswerChannel channel(world.mainThreadQueue(), owner.Watch());
    std::vector<int> arrived;
    channel.Post(0, [&] { arrived.push_back(0); });
    channel.Post(2, [&] { arrived.push_back(2); });
    // Posted from another thread and joined before stepping, so the frame it counts from is
    // certain. It is posted last but arrives before the one with delay 2: a delay of n runs in
    // step n + 1.
    std::thread([&] { channel.Post(1, [&] { arrived.push_back(1); }); }).join();
    world.Step(0.02f);
    EXPECT_THAT(arrived, testing::ElementsAre(0));
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_THAT(arrived, testing::ElementsAre(0, 1, 2));

    channel.Post(1, [&] { arrived.push_back(3); });
    world.Step(0.02f);
    // Due in the next step, but renewing the lifetime ends what the channel watches, so it is
    // dropped.
    owner.Renew();
    world.Step(0.02f);
    EXPECT_EQ(arrived.size(), 3u);
}

TEST(AnswerChannelTest, AnAnswerPostedAfterTheWorldIsGoneIsHarmless) {
    Lifetime owner;
    // Lives outside the inner block so that it outlasts the world it posts to.
    std::optional<AnswerChannel> channel;
    {
        World world;
        channel.emplace(world.mainThreadQueue(), owner.Watch());
        channel->Post(3, [] { ADD_FAILURE(); });
    }
    channel->Post(0, [] { ADD_FAILURE(); });
}

TEST(ServiceScriptTest, RulesByCallAndForAllCalls) {
    ServiceScript script;
    script.FailCall("Read", 2, "second");
    script.Delay(ServiceScript::AllCalls, 4);
    EXPECT_EQ(script.Next("Read").kind, ScriptedAnswer::Kind::Answer);
    const auto second = script.Next("Read");
    EXPECT_EQ(second.kind, ScriptedAnswer::Kind::Fail);
    EXPECT_EQ(second.message, "second");
    // The delay for all calls is merged into the failure set for this one call.
    EXPECT_EQ(second.delayFrames, 4);
    EXPECT_EQ(script.Next("Read").kind, ScriptedAnswer::Kind::Answer);
    script.Refuse(ServiceScript::AllCalls, "down");
    script.NeverAnswer("Write");
    EXPECT_EQ(script.Next("Login").message, "down");
    // A rule for the call's own name wins over the refusal for all calls.
    EXPECT_EQ(script.Next("Write").kind, ScriptedAnswer::Kind::NeverAnswer);
    EXPECT_EQ(script.CallCount("Read"), 3);
    script.Reset();
    EXPECT_EQ(script.Next("Login").kind, ScriptedAnswer::Kind::Answer);
    // Reset clears the counts with the rules, so numbered failures start from 1 again.
    EXPECT_EQ(script.CallCount("Read"), 0);
}

}  // namespace
}  // namespace engine::sdk
