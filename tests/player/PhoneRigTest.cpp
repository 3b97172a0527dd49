/*
 * Checks the phone rig's rules for touches, the fire button, pointer input and a whole level. A
 * touch on the right half of the screen is timed while it lasts: a short one fires on its lift,
 * and a longer one raises the shield, which the lift lowers again without firing. The fire button
 * differs in that it fires at the press and then raises the shield if held. The tests queue their
 * input first, run the frames, and read the shots counted, the balls in the scene and the shield.
 * Start brings the rig into a running level, while Open leaves it in the menu.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "actors/Shield.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/ui/VRPointerInputModule.h"
#include "tests/player/PhoneRigFixture.h"

namespace rigtest {
namespace {

// One finger of a scripted touch sequence: frames count from the level's first frame.
struct Finger {
    // A negative id stands for a finger the rig has to pass over.
    int id;
    // Only x varies between cases, as it decides which half of the screen is touched; y is fixed
    // in the test.
    float x;
    // The frames of landing and lifting. The landing frame starts the count, so a finger with 0
    // and 12 is timed for 11 frames.
    int down;
    int up;
    bool cancelled = false;
};

struct TouchCase {
    const char* name;
    std::vector<Finger> fingers;
    // Shots expected by the end, and whether the shield was up in at least one frame along the
    // way.
    int shots;
    bool shieldRaised;
};

class TouchSequence : public PhoneRigTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchSequence, FiresOnLiftAndRaisesTheShieldOnlyByAnArmedHold) {
    const TouchCase& c = GetParam();
    Start(GamePlayMode::Mobile);
    // Taken after Start, which runs a frame itself, so that offset 0 is the first frame of play.
    const std::uint64_t first = NextFrame();
    int last = 0;
    for (const Finger& f : c.fingers) {
        script->TouchBegin(first + f.down, f.id, engine::Vector2(f.x, 500.0f));
        if (f.cancelled) {
            script->TouchCancel(first + f.up, f.id);
            script->TouchEnd(first + f.up + 1, f.id);  // the system drops a cancelled finger
        } else {
            script->TouchEnd(first + f.up, f.id);
        }
        // One frame past the lift, to take in the extra end event of a cancelled finger. A tap
        // lifted at 3 gives 4, and the loop below runs frames 0 to 4.
        last = std::max(last, f.up + 1);
    }
    bool raised = false;
    for (int frame = 0; frame <= last; ++frame) {
        Frames(1);
        // Remembered from frame to frame, because the shield is down again by the time the results
        // are checked.
        raised = raised || Phone().ShieldIsActive();
        // The throwing hand is away while the shield is up.
        EXPECT_NE(Phone().ShieldIsActive(), Right().gameObject().activeSelf()) << "frame " << frame;
    }
    // Gives a thrown ball time to leave the hand before the balls are counted.
    Seconds(0.5f);
    EXPECT_EQ(Shots(), c.shots);
    EXPECT_EQ(Balls(), std::min(c.shots, 1));
    EXPECT_EQ(raised, c.shieldRaised);
    EXPECT_FALSE(Phone().ShieldIsActive());
    EXPECT_EQ(Phone().downTime(), 0.0f);
    // The lift has also disarmed the shield, so only a new touch can raise it.
    EXPECT_FALSE(Phone().canActivateShield());
}

// At 0.02 s a frame a finger held from frame d to frame u adds (u - d - 1) x 0.02 s: 10 frames
// are 0.20 s, a tap; 11 frames are 0.22 s, past the 0.21 s hold.
INSTANTIATE_TEST_SUITE_P(
    PhoneRig, TouchSequence,
    ::testing::Values(
        TouchCase{"TapOnTheRight", {{0, RightHalf, 0, 3}}, 1, false},
        TouchCase{"TapOnTheLeft", {{0, LeftHalf, 0, 3}}, 0, false},
        TouchCase{"HoldOf020IsATap", {{0, RightHalf, 0, 11}}, 1, false},
        TouchCase{"HoldOf022RaisesTheShieldAndTheLiftLowersItWithoutFiring", {{0, RightHalf, 0, 12}}, 0,
                  true},
        TouchCase{"LongHoldOnTheLeft", {{0, LeftHalf, 0, 30}}, 0, false},
        TouchCase{"OneFingerFor012IsATap", {{0, RightHalf, 0, 7}}, 1, false},
        // Two fingers add twice a frame: 0.24 s after six frames. The first lift lowers the
        // shield and resets; the second, with nothing held, is a tap.
        TouchCase{"TwoFingersReachTheHoldTwiceAsFast",
                  {{0, RightHalf, 0, 7}, {1, RightHalf + 100.0f, 0, 7}}, 1, true},
        // A finger lifted on the left lowers the raised shield and disarms it: the finger still
        // held on the right never raises it again, and its lift is a tap.
        TouchCase{"ALiftOnTheLeftLowersAndDisarms",
                  {{0, RightHalf, 0, 40}, {1, LeftHalf, 15, 18}}, 1, true},
        TouchCase{"ACancelledHoldLowersTheShieldWithoutFiring", {{0, RightHalf, 0, 20, true}}, 0, true},
        TouchCase{"ACancelledTapFiresNothing", {{0, RightHalf, 0, 3, true}}, 0, false},
        TouchCase{"AFingerWithoutAnIdIsIgnored", {{-1, RightHalf, 0, 3}}, 0, false}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

using PhoneRig = PhoneRigTest;

TEST_F(PhoneRig, ATapFiresWhenTheFingerLiftsNotWhenItLands) {
    Start(GamePlayMode::Mobile);
    script->TouchBegin(NextFrame(), 0, engine::Vector2(RightHalf, 500.0f));
    // Five frames, well short of the hold, so the finger is still a possible tap and has fired
    // nothing.
    Seconds(0.1f);
    EXPECT_EQ(Shots(), 0);
    script->TouchEnd(NextFrame(), 0);
    Frames(1);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(PhoneRig, AFingerWithoutAnIdIsReportedAsAWarning) {
    Start(GamePlayMode::Mobile);
    // Created after Start, so warnings from loading the scene do not count towards the two
    // expected.
    hubtest::LogLines warnings(engine::LogType::Warning);
    script->TouchBegin(NextFrame(), -1, engine::Vector2(RightHalf, 500.0f));
    Frames(1);
    // The rig and the touch camera each pass it over.
    ASSERT_EQ(warnings.lines.size(), 2u);
    for (const std::string& line : warnings.lines) EXPECT_NE(line.find("finger id -1 ignored"), std::string::npos);
}

TEST_F(PhoneRig, AFingerHeldFromBeforeTheLevelNeverRaisesTheShield) {
    Open(GamePlayMode::Mobile);
    // Lands while the menu is up, where the rig reads no touches, so the landing never arms the
    // shield. In the level the time still adds up past the hold time, which shows that time alone
    // does not raise it.
    script->TouchBegin(NextFrame(), 0, engine::Vector2(RightHalf, 500.0f));
    Frames(2);
    game->InitLevel();
    Seconds(0.5f);
    EXPECT_FALSE(Phone().ShieldIsActive());
    EXPECT_GT(Phone().downTime(), PlayerController::ShieldHoldTime);
}

TEST_F(PhoneRig, NoTouchIsReadInTheMenu) {
    Open(GamePlayMode::Mobile);
    ASSERT_EQ(game->gameState, GameState::Menu);
    script->TouchBegin(NextFrame(), 0, engine::Vector2(RightHalf, 500.0f));
    // Twenty frames are 0.4 s, long enough to raise the shield in a level, and the lift falls
    // within the 0.6 s run below.
    script->TouchEnd(NextFrame() + 20, 0);
    Seconds(0.6f);
    EXPECT_EQ(Balls(), 0);
    EXPECT_EQ(Phone().downTime(), 0.0f);
}

TEST_F(PhoneRig, WithAPopupOpenATapStillFiresAndCounts) {
    Start(GamePlayMode::Mobile);
    // The pop-up flag does not hold back a throw on this rig: both the ball and the count must
    // appear.
    game->isLookingAtPopup = true;
    script->TouchBegin(NextFrame(), 0, engine::Vector2(RightHalf, 500.0f));
    script->TouchEnd(NextFrame() + 2, 0);
    Seconds(0.2f);
    EXPECT_EQ(Balls(), 1);
    EXPECT_EQ(Shots(), 1);
}

struct ButtonMode {
    const char* name;
    GamePlayMode mode;
};

class Fire1Hold : public PhoneRigTest, public ::testing::WithParamInterface<ButtonMode> {};

TEST_P(Fire1Hold, FiresAtThePressAndHoldsTheShieldUpPastTheHoldTimeUntilRelease) {
    Start(GetParam().mode);
    // Stays down through all the checks up to the release, so the shot and the shield come from
    // one press.
    script->KeyDown(NextFrame(), engine::KeyCode::LeftControl);
    Frames(1);
    EXPECT_EQ(Shots(), 1);
    Seconds(0.18f);  // held 0.20 s, counting the press frame
    EXPECT_FALSE(Phone().ShieldIsActive());
    // This frame brings the hold from 0.20 to 0.22 s, past the 0.21 s limit.
    Frames(1);
    EXPECT_TRUE(Phone().ShieldIsActive());
    EXPECT_FALSE(Right().gameObject().activeSelf());
    script->KeyUp(NextFrame(), engine::KeyCode::LeftControl);
    Frames(1);
    EXPECT_FALSE(Phone().ShieldIsActive());
    EXPECT_TRUE(Right().gameObject().activeSelf());
    // Still the one shot from the press; unlike a finger's lift, the button's release has no part
    // in firing.
    EXPECT_EQ(Shots(), 1);
}

INSTANTIATE_TEST_SUITE_P(PhoneRig, Fire1Hold,
                         ::testing::Values(ButtonMode{"Vr", GamePlayMode::Vr},
                                           ButtonMode{"MagicWindow", GamePlayMode::MagicWindow}),
                         [](const ::testing::TestParamInfo<ButtonMode>& info) { return std::string(info.param.name); });

TEST_F(PhoneRig, TheRaisedShieldMovesToTheShieldHandAFrameLater) {
    Start(GamePlayMode::Vr);
    Shield& shield = *Phone().GetShield();
    // Puts the shield away from where the rig keeps it, so matching the hand later shows that
    // raising it moved it.
    shield.transform().SetLocalPosition(engine::Vector3(0.0f));
    script->KeyDown(NextFrame(), engine::KeyCode::LeftControl);
    // The shield rises after about 0.22 s, which leaves several frames for the move that comes a
    // frame later.
    Seconds(0.3f);
    ASSERT_TRUE(Phone().ShieldIsActive());
    const engine::Vector3 hand = Phone().Left->transform().position();
    EXPECT_NEAR(glm::distance(shield.transform().position(), hand), 0.0f, 1e-5f);
}

TEST_F(PhoneRig, TheRaisedShieldCatchesAnEnemyBall) {
    Start(GamePlayMode::Mobile);
    game->CurrentRun()->lives = 5;
    Enemy& enemy = ThrowingEnemy(*game);
    // Not lifted during the test, so the shield is up for the whole flight of the ball.
    script->TouchBegin(NextFrame(), 0, engine::Vector2(RightHalf, 500.0f));
    Seconds(0.3f);
    ASSERT_TRUE(Phone().ShieldIsActive());
    enemy.ThrowEvent();
    Seconds(1.5f);
    // Unchanged lives and no ball left in the scene together mean that the ball was stopped, not
    // that it is still flying.
    EXPECT_EQ(game->CurrentRun()->lives, 5);
    EXPECT_EQ(Balls(), 0);
}

// A play mode and whether pointer input should show the gaze reticle in it.
struct PointerCase {
    const char* name;
    GamePlayMode mode;
    bool reticle;
};

class PointerInput : public PhoneRigTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerInput, HidesTheHandsAndShowsTheGazeReticleOnlyInTheViewer) {
    const PointerCase& c = GetParam();
    Start(c.mode);
    Phone().InputFromPlayer(true);
    EXPECT_FALSE(Right().gameObject().activeSelf());
    EXPECT_FALSE(Phone().Left->gameObject().activeSelf());
    EXPECT_FALSE(Phone().ShieldIsActive());
    // The tracked controller stays hidden in every mode, here and again after the return to play.
    EXPECT_FALSE(Phone().Controller->gameObject().activeSelf());
    EXPECT_EQ(Phone().Reticle->gameObject().activeSelf(), c.reticle);
    // Only where the reticle shows must the input module take it as its pointer; the other modes
    // leave that open.
    if (c.reticle) {
        EXPECT_EQ(engine::VRPointerInputModule::pointer(), Phone().Reticle.get());
    }
    // Back in play both hands return and the reticle goes, whichever mode was entered.
    Phone().InputFromPlayer(false);
    EXPECT_TRUE(Right().gameObject().activeSelf());
    EXPECT_TRUE(Phone().Left->gameObject().activeSelf());
    EXPECT_FALSE(Phone().Reticle->gameObject().activeSelf());
    EXPECT_FALSE(Phone().Controller->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(PhoneRig, PointerInput,
                         ::testing::Values(PointerCase{"Vr", GamePlayMode::Vr, true},
                                           PointerCase{"MagicWindow", GamePlayMode::MagicWindow, false},
                                           PointerCase{"Mobile", GamePlayMode::Mobile, false}),
                         [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

TEST_F(PhoneRig, TheControlsHintShowsAtLevelStartOnlyOnTheTouchScreen) {
    for (GamePlayMode mode : {GamePlayMode::Mobile, GamePlayMode::Vr}) {
        // Loads the scene anew for each mode, so the hint of the first round plays no part in the
        // second.
        Open(mode);
        engine::GameObject* hint = engine::GameObject::Create("JoystickCanvas", &Phone().Camera->transform());
        // Created hidden and given to the rig before InitLevel, so that being visible afterwards
        // is the work of the level start.
        hint->SetActive(false);
        Phone()._joystickCanvas = hint;
        game->InitLevel();
        EXPECT_EQ(hint->activeSelf(), mode == GamePlayMode::Mobile);
    }
}

TEST_F(PhoneRig, PlaysALevelToItsEndWithScriptedTaps) {
    Start(GamePlayMode::Mobile);
    WaveData& run = *game->CurrentRun();
    const std::vector<engine::Vector3> places = {{-1.5f, 0.0f, 9.0f}, {2.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 8.0f}};
    // Set to the three enemies placed here, so the level ends when the last of them falls.
    run.enemiesLeft = static_cast<int>(places.size());
    // Refs rather than pointers: a defeated enemy is destroyed, and its Ref then reads as false,
    // which ends the attempts below.
    std::vector<engine::Ref<Enemy>> enemies;
    for (const engine::Vector3& at : places) enemies.push_back(&StandingEnemy(*game, at));
    for (const engine::Ref<Enemy>& enemy : enemies) {
        // Up to three throws for each enemy, aimed afresh every time because AimAt measures from
        // the current view.
        for (int attempt = 0; attempt < 3 && enemy; ++attempt) {
            AimAt(*enemy);
            // Finger 0 on the right half throws, while AimAt turned the view with finger 1 on the
            // left half. Lifting after two frames keeps it a tap.
            script->TouchBegin(NextFrame(), 0, engine::Vector2(RightHalf, 300.0f));
            script->TouchEnd(NextFrame() + 2, 0);
            // Time for the ball to fly and the enemy to disappear before the Ref is tested again.
            Seconds(1.5f);
        }
        EXPECT_FALSE(enemy) << "an enemy outlived three throws";
    }
    EXPECT_EQ(run.enemiesLeft, 0);
    // Three enemies and three hits: each fell to a single ball, and a miss that needed another
    // throw would not add to this number.
    EXPECT_EQ(run.hits, static_cast<int>(places.size()));
    EXPECT_EQ(game->gameState, GameState::Menu) << "the level finished";
    // The level index has moved from 0 to 1, and the finished level at index 0 has earned at least
    // one star.
    EXPECT_EQ(game->Data.levelIndex, 1);
    EXPECT_GE(game->Data.waveData[0].stars, 1);
}

}  // namespace
}  // namespace rigtest
