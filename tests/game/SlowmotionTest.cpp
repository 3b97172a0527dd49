/*
 * Drives slow motion frame by frame and checks the global time scale and the music's pitch, which
 * have to move together. Play() comes first, as it starts a level and attaches the music source
 * that the other helpers read. A test then starts slow motion by a pickup, a level end or a
 * resume, and either samples it to its end with RunOut() or interrupts it and checks that normal
 * speed returns. Ramp lengths are in game time, which slows with the scale: a 0.02 s frame
 * advances it by just 0.006 s at a scale of 0.3.
 */
#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "tests/game/HubFixture.h"
#include "tests/support/TestNames.h"

namespace hubtest {
namespace {

// The music's pitch that goes with a time scale on a ramp between normal speed and 0.3.
float PitchFor(float timeScale) {
    // 0.7 is the span between 0.3 and 1. A scale of 0.65 gives 0.35 / 0.7 = 0.5, halfway between
    // the two pitches.
    return Game::SlowMusicPitch + (timeScale - 0.3f) / 0.7f * (Game::NormalMusicPitch - Game::SlowMusicPitch);
}

struct Sample {
    float gameTime;
    float timeScale;
    float pitch;
};

class Slowmotion : public HubTest {
protected:
    // A level under way, with the music source that slow motion tunes.
    void Play() {
        Load();
        Frames(1);
        game->InitLevel();
        game->audioManager->music = game->audioManager->gameObject().AddComponent<engine::AudioSource>();
        // The new source starts at the pitch that ExpectNormalSpeed() compares with, so a test
        // that never slows down passes too.
        Music().SetPitch(Game::NormalMusicPitch);
    }
    engine::AudioSource& Music() const { return *game->audioManager->music; }
    float Pitch() const { return Music().pitch(); }
    // Frames of 0.02 s of real time until slow motion is over (at most `limit` game seconds),
    // each sampled after it ran; the game time counts from the call.
    std::vector<Sample> RunOut(float limit = 20.0f) {
        std::vector<Sample> samples;
        const float start = engine::Time::time();
        // The limit counts in game time, so it can end the loop only while the time scale is above
        // 0.
        while (game->isSlowmotion && engine::Time::time() - start < limit) {
            Frames(1);
            samples.push_back({engine::Time::time() - start, engine::Time::timeScale(), Pitch()});
        }
        return samples;
    }
    // Frames until the time scale first reaches `below`.
    void FramesUntilScaleBelow(float below) {
        // The cap of 500 frames ends the loop even if the scale never drops, so a caller that
        // depends on the scale has to check it afterwards.
        for (int i = 0; i < 500 && engine::Time::timeScale() >= below; ++i) Frames(1);
    }
    // The comparisons are exact: slow motion has to end by setting the normal values themselves,
    // not by a last ramp step close to them.
    void ExpectNormalSpeed() const {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(Pitch(), Game::NormalMusicPitch);
        EXPECT_FALSE(game->isSlowmotion);
    }
};

enum class Start { Pickup, LevelEnd };

struct RampCase {
    const char* name;
    Start start;
    float ramp;   // game seconds each way
    float total;  // ramp, hold and ramp back
};

class SlowmotionRamp : public Slowmotion, public ::testing::WithParamInterface<RampCase> {};

TEST_P(SlowmotionRamp, TimeScaleAndPitchRampDownHoldAndRampBackInGameTime) {
    const RampCase& c = GetParam();
    Play();
    if (c.start == Start::Pickup) {
        game->SlowmotionEnter();
    } else {
        // EndOfGame() also schedules the finish of the level, which would take the game to the
        // menu.
        game->EndOfGame();
        game->CancelInvoke("LevelFinished");  // this test follows the ramps only
    }
    ASSERT_TRUE(game->isSlowmotion);
    const std::vector<Sample> samples = RunOut();
    ASSERT_FALSE(samples.empty());
    // Pickup: 5 - 2 * 1 = 3 s. Level end: 2.5 - 2 * 0.5 = 1.5 s.
    const float hold = c.total - 2.0f * c.ramp;
    const auto at = [&](float gameTime) {
        return std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.gameTime >= gameTime; });
    };
    const auto inHold = at(c.ramp + hold / 2.0f);
    // The entry ramp stops just above 0.3, so the first sample at exactly 0.3 marks the start of
    // the exit ramp. That makes the exact float comparison a usable marker.
    const auto exitStart = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.timeScale == 0.3f; });
    ASSERT_NE(inHold, samples.end());
    ASSERT_NE(exitStart, samples.end());
    EXPECT_GT(inHold->timeScale, 0.3f);
    EXPECT_LT(inHold->timeScale, 0.32f) << "the hold keeps the scale that the entry's last frame set";
    EXPECT_NEAR(exitStart->gameTime, c.ramp + hold, 0.03f) << "the exit ramp starts from 0.3 when the hold ends";
    for (auto s = samples.begin(); s != samples.end(); ++s) {
        EXPECT_NEAR(s->pitch, PitchFor(s->timeScale), 1e-4f) << "the pitch follows the time scale, at " << s->gameTime;
        EXPECT_GE(s->timeScale, 0.3f);
        // The first sample has no predecessor for the comparisons below.
        if (s == samples.begin()) continue;
        if (s < inHold) {
            EXPECT_LE(s->timeScale, (s - 1)->timeScale) << "the entry only goes down, at " << s->gameTime;
        } else if (s > exitStart) {
            EXPECT_GE(s->timeScale, (s - 1)->timeScale) << "the exit only goes up, at " << s->gameTime;
        }
    }
    // The last sample is from the frame in which slow motion ended. The tolerance of 0.03 s covers
    // one frame at full speed, which is 0.02 s.
    EXPECT_NEAR(samples.back().gameTime, c.total, 0.03f);
    ExpectNormalSpeed();
}

INSTANTIATE_TEST_SUITE_P(Slowmotion, SlowmotionRamp,
                         ::testing::Values(RampCase{"PickupRampsForASecondAndHoldsThree", Start::Pickup, 1.0f, 5.0f},
                                           RampCase{"LevelEndRampsForHalfASecondAndHoldsOneAndAHalf",
                                                    Start::LevelEnd, 0.5f, 2.5f}),
                         test_support::CaseName());

// Resuming takes the remaining time and lowers nothing itself. The scale is 1 here, so an exit
// ramp starting from 0.3 would show up in the samples.
TEST_F(Slowmotion, AResumedSlowMotionHoldsTheScaleInForceAndThenEndsAtNormalSpeed) {
    Play();
    game->SlowmotionResume(0.8f);
    EXPECT_TRUE(game->isSlowmotion);
    const std::vector<Sample> samples = RunOut();
    for (const Sample& s : samples) {
        EXPECT_EQ(s.timeScale, 1.0f) << "nothing lowers it";
        EXPECT_EQ(s.pitch, Game::NormalMusicPitch);
    }
    ASSERT_FALSE(samples.empty());
    EXPECT_NEAR(samples.back().gameTime, 0.8f, 0.03f);
    ExpectNormalSpeed();
}

// The scheduled finish and the ramps, 0.5 + 1.5 + 0.5 = 2.5 s, have to end together: the menu
// state is checked right after the last sample, with no further frame in between.
TEST_F(Slowmotion, ALevelEndingEnemyFinishesTheLevelAsTheExitRampReachesNormalSpeed) {
    Play();
    game->EndOfGame();
    const std::vector<Sample> samples = RunOut();
    ASSERT_FALSE(samples.empty());
    EXPECT_NEAR(samples.back().gameTime, 2.5f, 0.03f);
    EXPECT_EQ(game->gameState, GameState::Menu);
    ExpectNormalSpeed();
}

// How a run can leave slow motion before its end.
enum class Leave { Abort, Menu, GameOver, SceneLoad };

struct LeaveCase {
    const char* name;
    Leave leave;
    float scaleBelow;  // the ramp has got this far when the run leaves
    bool duringHold;
    bool twoPickups;
};

class SlowmotionLeft : public Slowmotion, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SlowmotionLeft, NormalSpeedAndPitchAtOnceAndNoRoutineSlowsTheGameAgain) {
    const LeaveCase& c = GetParam();
    Play();
    game->SlowmotionEnter();
    // The second pickup comes 0.2 s or less of game time into the first ramp, so one abort has to
    // stop both.
    if (c.twoPickups) {
        Frames(10);
        game->SlowmotionEnter();
    }
    FramesUntilScaleBelow(c.scaleBelow);
    // Near a scale of 0.3, 50 frames are about 0.3 s of game time: enough to get past the rest of
    // the entry ramp and well inside the 3 s hold.
    if (c.duringHold) Frames(50);
    ASSERT_LT(engine::Time::timeScale(), c.scaleBelow);
    ASSERT_LT(Pitch(), Game::NormalMusicPitch);
    switch (c.leave) {
        case Leave::Abort: game->SlowmotionAbort(); break;
        case Leave::Menu: game->NewMenu(false); break;
        // Sets the state alone, with no call that aborts slow motion, so the return to normal
        // speed has to follow from the state itself.
        case Leave::GameOver: game->gameState = GameState::GameOver; break;
        case Leave::SceneLoad:
            world.LoadSceneNow(1);
            // The load brings a new game object, so the fixture's pointer has to be fetched again
            // before its next use.
            game = static_cast<TestGame*>(Game::instance.get());
            break;
    }
    // 400 frames are 8 s at normal speed, longer than the 5 s of a whole pickup, so a routine that
    // survived would show. The check starts with the first frame after leaving.
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "frame " << frame;
    }
    EXPECT_FALSE(game->isSlowmotion);
    // Play() attached the music source before the load, and it isn't set up again for the new
    // scene.
    if (c.leave != Leave::SceneLoad) {
        EXPECT_EQ(Pitch(), Game::NormalMusicPitch);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slowmotion, SlowmotionLeft,
    ::testing::Values(LeaveCase{"AbortDuringTheEntryRamp", Leave::Abort, 0.7f, false, false},
                      LeaveCase{"AbortDuringTheHold", Leave::Abort, 0.32f, true, false},
                      LeaveCase{"AbortStopsBothOfTwoPickups", Leave::Abort, 0.5f, false, true},
                      LeaveCase{"MenuDuringTheEntryRamp", Leave::Menu, 0.7f, false, false},
                      LeaveCase{"MenuDuringTheHold", Leave::Menu, 0.32f, true, false},
                      LeaveCase{"GameOverWithoutTheMenu", Leave::GameOver, 0.7f, false, false},
                      LeaveCase{"SceneLoadDuringTheRamp", Leave::SceneLoad, 0.7f, false, false}),
    test_support::CaseName());

// Both ways into slow motion are tried from the menu. The finish that EndOfGame() may schedule is
// cancelled, which leaves the time scale as the sole subject.
TEST_F(Slowmotion, OutsidePlaySlowMotionNeverSlowsTheMenu) {
    Play();
    game->NewMenu(false);
    game->SlowmotionEnter();
    game->EndOfGame();
    game->CancelInvoke("LevelFinished");
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "frame " << frame;
    }
    ExpectNormalSpeed();
}

// The quit pop-up eases the time scale to 0 and holds it there; a ramp under way must not undo
// the freeze, and goes on from where it was once the pop-up has gone.
TEST_F(Slowmotion, ARampWaitsWhileAPopupHoldsTheTimeScale) {
    Play();
    game->SlowmotionEnter();
    FramesUntilScaleBelow(0.8f);
    const float reached = engine::Time::timeScale();
    const float pitch = Pitch();
    game->SetQuitToMenuIsOpen(true);
    // Stands in for the pop-up's easing, which this test doesn't run.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Pitch(), pitch);
    game->SetQuitToMenuIsOpen(false);
    // Set to 1, above `reached`, on purpose: the next frame has to bring the scale back to the
    // ramp's own value or lower, not start again from 1.
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_LE(engine::Time::timeScale(), reached);
    EXPECT_TRUE(game->isSlowmotion);
    RunOut();
    ExpectNormalSpeed();
}

}  // namespace
}  // namespace hubtest
