/*
 * Checks coroutines hosted by components: when each kind of wait ends, how one routine awaits
 * another, and what stops them. The routines of Host write their progress into `steps`, and Rig
 * steps a world by a chosen frame length, so the tests compare the list after a known number of
 * frames. StartCoroutine runs a body up to its first wait, so entries written before that wait are
 * there before any frame is stepped. RunningCount then shows whether the world still holds a
 * routine whose list has stopped growing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

// Hosts routines that write their progress into `steps`.
struct Host : Component {
    std::vector<std::string> steps;

    Routine WaitGame(float seconds) {
        steps.push_back("begin");
        co_await Seconds(seconds);
        steps.push_back("end");
    }
    Routine WaitReal(float seconds) {
        co_await RealSeconds(seconds);
        steps.push_back("real");
    }
    // Writes one entry per frame, the first at the start: after n steps of a long run the list
    // holds n + 1 entries.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("frame" + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine Outer() {
        steps.push_back("outer");
        co_await Frames(2);
        steps.push_back("outer-done");
    }
    Routine Fixed() {
        co_await FixedStep();
        steps.push_back("fixed");
    }
    // The routine holds the pointer across frames, so the flag must outlive it.
    Routine Condition(bool* flag) {
        co_await Until([flag] { return *flag; });
        steps.push_back("condition");
    }
    // Waits a frame before throwing, so the exception leaves the body while the world resumes it
    // and not inside StartCoroutine.
    Routine Failing() {
        steps.push_back("failing");
        co_await NextFrame();
        throw std::runtime_error("snow in the gears");
    }
    Routine AwaitsFailing() {
        co_await Failing();
        // Reached just if the exception were swallowed on its way up; the test expects this entry
        // to be missing.
        steps.push_back("awaits-failing-done");
    }
    Routine AwaitsTwoDeep() {
        co_await AwaitsFailing();
        steps.push_back("two-deep-done");
    }
};

// Starts one routine from inside its first Update.
struct UpdateStarter : Host {
    // Set by the test after AddComponent and before the first step, in time for the first Update.
    bool zeroSeconds = false;
    bool started = false;
    void Update() override {
        // exchange returns the old value while setting the new one, so the first Update goes on
        // and later ones return here.
        if (std::exchange(started, true)) return;
        StartCoroutine(zeroSeconds ? WaitGame(0.0f) : Frames(2));
    }
};

// A world with one object and one Host. Tests that run several cases build a Rig per case, so
// nothing left by one case reaches the next. The world is declared first because the members after
// it are created in it.
struct Rig {
    World world;
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
    // Tells whether the host is still alive after a Destroy, which the raw pointer above cannot.
    Ref<Host> hostRef = host;
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

// Inheriting from Rig lets tests use its members directly.
struct RoutineFixture : ::testing::Test, Rig {};

TEST_F(RoutineFixture, StartRunsTheBodyUpToItsFirstWait) {
    host->StartCoroutine(host->WaitGame(1.0f));
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineFixture, GameTimeWaitsFollowTheTimeScale) {
    struct Case {
        float timeScale;
        int frames;
        bool ended;
    };
    // Frames are 0.02 s, so a wait of 1 s takes 50 of them. At scale 0.25 each adds 0.005 s of
    // game time and it takes 200; at scale 0 the wait does not end, even after 1000. The rows on
    // either side of the limit pin the exact frame.
    const Case cases[] = {{1.0f, 49, false}, {1.0f, 50, true}, {0.25f, 199, false},
                          {0.25f, 200, true}, {0.0f, 1000, false}};
    for (const Case& c : cases) {
        host->steps.clear();
        // The cases share one host: a wait left unfinished by the case before would add its own
        // "end" to this one.
        host->StopAllCoroutines();
        Time::SetTimeScale(c.timeScale);
        host->StartCoroutine(host->WaitGame(1.0f));
        Frames(c.frames);
        // Two entries mean both "begin" and "end" were written.
        EXPECT_EQ(host->steps.size() == 2, c.ended) << "scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST_F(RoutineFixture, RealTimeWaitsRunWhileTimeIsFrozen) {
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(host->WaitReal(0.5f));
    // 0.5 s of real time is 25 frames of 0.02 s, so 24 are one short.
    Frames(24);
    EXPECT_TRUE(host->steps.empty());
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineFixture, ZeroWaitAndNextFrameNeverEndInTheFrameTheyBegan) {
    host->StartCoroutine(host->WaitGame(0.0f));
    host->StartCoroutine(host->Frames(2));
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin", "frame0"}));
    Frames(1);
    // Both waits end in the first frame after the start, and the routines go on in the order they
    // were started.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin", "frame0", "end", "frame1"}));
}

TEST_F(RoutineFixture, AWaitStartedInsideUpdateEndsInTheNextFrameNeverTheSameOne) {
    for (const bool zeroSeconds : {false, true}) {
        auto* starter = GameObject::Create("starter")->AddComponent<UpdateStarter>();
        starter->zeroSeconds = zeroSeconds;
        Frames(1);  // Update starts it; the routines of this frame run after Update
        // One entry, "frame0" or "begin", is what the body wrote when Update started it. A second
        // one here would mean the wait ended within the same frame.
        EXPECT_EQ(starter->steps.size(), 1u) << "zero seconds " << zeroSeconds;
        Frames(1);
        EXPECT_EQ(starter->steps.size(), 2u) << "zero seconds " << zeroSeconds;
    }
}

TEST_F(RoutineFixture, AnExceptionInAnAwaitedRoutineEndsEveryRoutineAwaitingItAndIsLoggedOnce) {
    test::LogCapture log;
    host->StartCoroutine(host->AwaitsTwoDeep());
    // The throw comes in the first of these frames; the others would show a second log entry or a
    // routine that went on.
    Frames(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"failing"}));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    std::vector<std::string> exceptions;
    for (const LogMessage& message : log.messages()) {
        if (message.type == LogType::Exception) exceptions.push_back(message.text);
    }
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("snow in the gears"), std::string::npos) << exceptions[0];
    const std::size_t failing = exceptions[0].find("Failing()");
    const std::size_t awaiting = exceptions[0].find("AwaitsFailing()");
    const std::size_t twoDeep = exceptions[0].find("AwaitsTwoDeep()");
    // The log names the routines from the innermost outwards. "Failing()" is also the tail of
    // "AwaitsFailing()", but that match lies after the start of the longer name, so the first
    // comparison holds just when the innermost routine is listed before it.
    EXPECT_TRUE(failing < awaiting && awaiting < twoDeep) << exceptions[0];
}

TEST_F(RoutineFixture, AwaitingARoutineRunsItThenGoesOn) {
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer", "frame0"}));
    // The first frame writes "frame1"; in the second the inner routine ends and the outer one goes
    // on at once, without an extra frame.
    Frames(2);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer", "frame0", "frame1", "outer-done"}));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, FixedStepAndConditionWaits) {
    bool flag = false;
    host->StartCoroutine(host->Fixed());
    host->StartCoroutine(host->Condition(&flag));
    Frames(1, 0.01f);  // no fixed step yet
    EXPECT_TRUE(host->steps.empty());
    // The two short frames add up to 0.02 s, and the fixed step falls in the second.
    Frames(1, 0.01f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"fixed"}));
    flag = true;
    Frames(1);
    EXPECT_EQ(host->steps.back(), "condition");
}

TEST_F(RoutineFixture, RoutinesEndWithTheirHost) {
    struct Case {
        const char* what;
        void (*end)(Rig&);
    };
    const Case cases[] = {
        {"destroy", [](Rig& f) { Destroy(f.object); }},
        {"deactivate", [](Rig& f) { f.object->SetActive(false); }},
        {"stop all", [](Rig& f) { f.host->StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        Rig f;
        f.host->StartCoroutine(f.host->Frames(100));
        // Leaves three entries: "frame0" from the start and one from each frame. The count checked
        // below must still be three after the frames that follow the end.
        f.Frames(2);
        c.end(f);
        f.Frames(1);
        // Just the deactivated case is switched on again: a routine dropped while its object was
        // inactive must not come back to life with it.
        if (c.end == cases[1].end) f.object->SetActive(true);
        f.Frames(3);
        EXPECT_EQ(f.world.routines().RunningCount(), 0u) << c.what;
        // Empty after the destroy case, where reading through host would touch a dead component.
        if (f.hostRef) {
            EXPECT_EQ(f.host->steps.size(), 3u) << c.what;
        }
    }
}

TEST_F(RoutineFixture, ARoutineBuiltByOneComponentEndsWithItsHost) {
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(host->Frames(100));  // host builds it, other hosts it
    Frames(2);
    Destroy(&other->gameObject());
    Frames(2);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    // The body belongs to `host`, so its entries land there: "frame0" at the start, two from the
    // frames before Destroy and one from the frame after it.
    EXPECT_EQ(host->steps.size(), 4u);  // its host lived to the end of the frame of its Destroy
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    std::vector<std::string> errors;
    Log::MessageReceived().Subscribe(this, [&](const void*, const LogMessage& m) {
        if (m.type == LogType::Error) errors.push_back(m.text);
    });
    object->SetActive(false);
    // Making the routine runs none of its body: "frame0" is not written, because the refused start
    // is what would have run it.
    const RoutineHandle handle = host->StartCoroutine(host->Frames(3));
    Log::MessageReceived().Unsubscribe(this);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(host->steps.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inactive"), std::string::npos);
}

// However a host's earlier routines ended, stopping all of its routines stops every one it runs.
TEST_F(RoutineFixture, StopAllStopsTheRoutinesStartedAfterEarlierOnesEnded) {
    // Each case brings the host's routines to an end in a different way before the same check runs
    // on new ones.
    struct Case {
        const char* what;
        void (*endEarlier)(Rig&);
    };
    const Case cases[] = {
        {"ran to its end", [](Rig& f) {
             f.host->StartCoroutine(f.host->Frames(1));
             f.Frames(3);
         }},
        {"one of two ran to its end", [](Rig& f) {
             f.host->StartCoroutine(f.host->Frames(1));
             // Still waiting when the shorter routine ends, so the host is left with one finished
             // and one running.
             f.host->StartCoroutine(f.host->WaitGame(10.0f));
             f.Frames(3);
         }},
        {"stopped by its handle", [](Rig& f) {
             f.host->StopCoroutine(f.host->StartCoroutine(f.host->Frames(10)));
             f.Frames(1);
         }},
        {"dropped while its object was inactive", [](Rig& f) {
             f.host->StartCoroutine(f.host->Frames(10));
             f.host->StartCoroutine(f.host->WaitGame(10.0f));
             f.object->SetActive(false);
             f.Frames(1);
             // Active again, since a start on an inactive object would be refused and the check
             // below would have nothing to stop.
             f.object->SetActive(true);
         }},
        {"stopped with all the others", [](Rig& f) {
             f.host->StartCoroutine(f.host->Frames(10));
             f.host->StopAllCoroutines();
             // The second call finds nothing left to stop and must do no harm.
             f.host->StopAllCoroutines();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig f;
        c.endEarlier(f);
        // Ends what the case left running, such as the 10 s wait, so the next count starts from
        // zero.
        f.host->StopAllCoroutines();
        EXPECT_EQ(f.world.routines().RunningCount(), 0u);
        f.host->StartCoroutine(f.host->Frames(10));
        // Due after 0.05 s, well within the five frames (0.1 s) stepped below: had it survived the
        // stop, its "end" would show.
        f.host->StartCoroutine(f.host->WaitGame(0.05f));
        // Cleared after the starts, because both bodies have already written their first entry.
        f.host->steps.clear();
        f.host->StopAllCoroutines();
        f.Frames(5);
        EXPECT_EQ(f.world.routines().RunningCount(), 0u);
        EXPECT_TRUE(f.host->steps.empty());
    }
}

TEST_F(RoutineFixture, StopCoroutineStopsOnlyThatOne) {
    const RoutineHandle first = host->StartCoroutine(host->Frames(10));
    host->StartCoroutine(host->WaitGame(10.0f));
    host->StopCoroutine(first);
    Frames(3);
    // The one left is the 10 s wait, far from over after 0.06 s.
    EXPECT_EQ(world.routines().RunningCount(), 1u);
}

}  // namespace
}  // namespace engine
