/*
 * Checks calls that a component schedules by name: when they run, in what order, and what ends
 * them. Caller exposes functions under text names and records each run in `calls`. The fixture
 * steps its world in frames of 0.02 s, so a delay turns into a frame number the tests can compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

struct Caller : Component {
    std::vector<std::string> calls;
    int again = 0;
    Caller() {
        Expose("Ping", [this] { calls.push_back("Ping@" + std::to_string(Time::frameCount())); });
        Expose("Pong", [this] { calls.push_back("Pong"); });
        // Schedules itself again with no delay: must run once a frame, never recurse.
        Expose("Again", [this] {
            calls.push_back("Again@" + std::to_string(Time::frameCount()));
            // The first two runs schedule another and the third does not, which bounds the test at
            // three calls.
            if (++again < 3) Invoke("Again", 0.0f);
        });
    }
};

struct InvokeFixture : ::testing::Test {
    // Declared first, so the world exists before the object and component below are created.
    World world;
    GameObject* object = GameObject::Create("caller");
    Caller* caller = object->AddComponent<Caller>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(InvokeFixture, DelayedCallsRunInGameTimeInDueOrder) {
    caller->Invoke("Pong", 0.1f);
    caller->Invoke("Ping", 0.05f);
    caller->Invoke("Ping", 0.05f);  // several pending under one name
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    // 0.05 s is not yet reached after two frames (0.04 s) but is after three (0.06 s). The 0.1 s
    // call follows in frame 5, although it was scheduled first.
    Frames(3);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"Ping@3", "Ping@3"}));
    Frames(2);
    EXPECT_EQ(caller->calls.back(), "Pong");
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(InvokeFixture, CancelFrozenTimeAndTheEndOfTheObject) {
    caller->Invoke("Ping", 0.02f);
    caller->Invoke("Pong", 0.02f);
    caller->CancelInvoke("Ping");
    // At scale 0 no game time passes, so ten frames do not bring the 0.02 s call due; one frame at
    // scale 1 does.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_TRUE(caller->calls.empty());
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"Pong"}));
    caller->Invoke("Pong", 0.04f);
    Destroy(object);
    Frames(5);  // the call ended with its object
    EXPECT_EQ(World::Current().objects().size(), 0u);
}

TEST_F(InvokeFixture, SelfReschedulingWithNoDelayRunsOnceAFrame) {
    caller->Invoke("Again", 0.0f);
    Frames(3);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"Again@1", "Again@2", "Again@3"}));
}

TEST_F(InvokeFixture, UnknownNameLogsAnErrorAndDoesNothing) {
    int errors = 0;
    Log::MessageReceived().Subscribe(this, [&](const void*, const LogMessage& m) {
        errors += m.type == LogType::Error;
    });
    // The error comes from Invoke itself: no frame is stepped before the count is checked.
    caller->Invoke("Missing", 0.0f);
    // The handler refers to the local `errors`, so it must be gone before the test returns.
    Log::MessageReceived().Unsubscribe(this);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(InvokeFixture, SendMessageCallsEveryReceiverOfTheObject) {
    auto* second = object->AddComponent<Caller>();
    // Runs the receivers at once, with no frame in between.
    object->SendMessage("Pong");
    EXPECT_EQ(caller->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
}

}  // namespace
}  // namespace engine
