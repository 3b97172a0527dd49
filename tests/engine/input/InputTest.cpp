/*
 * Plays scripted key, mouse, joystick and touch events into the world and checks what the static
 * Input and Screen calls report. Frames are counted from 1 and each World::Step moves the script
 * on by one, so events are queued before the step that reaches their frame. Tables of expected
 * values hold one row per frame, row i standing for frame i + 1. The fixture installs its script
 * as the input source, and a test reads Input only after stepping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "tests/engine/input/ScriptedInputWorld.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

using Fixture = test::ScriptedInputWorld;

// What a key or button reports in one frame. A press frame has held and down both set; a release
// frame has up set and held already cleared.
struct KeyFrame {
    bool held, down, up;
};

TEST(Input, KeyEdgesLastExactlyOneFrame) {
    Fixture f;
    f.script->KeyDown(2, KeyCode::Escape);
    f.script->KeyUp(5, KeyCode::Escape);
    const std::vector<KeyFrame> expected = {
        {false, false, false},  // frame 1
        {true, true, false},    // 2: pressed
        {true, false, false},   // 3
        {true, false, false},   // 4
        {false, false, true},   // 5: released
        {false, false, false},  // 6
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        f.world.Step(kFrame);
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), expected[i].held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), expected[i].down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), expected[i].up);
        // The back key follows the press edge of Escape, not its held state.
        EXPECT_EQ(Input::backKeyDown(), expected[i].down);
    }
}

// The edges belong to the group of keys, not to a single key: down comes when the first is pressed
// and up when the last is let go. Releasing Mouse0 in frame 3 gives no edge because LeftControl
// still holds the button.
TEST(Input, NamedButtonIsOnePressWhileAnyOfItsKeysIsHeld) {
    Fixture f;
    f.script->KeyDown(1, KeyCode::Mouse0);
    f.script->KeyDown(2, KeyCode::LeftControl);  // joins the held mouse button: no new press
    f.script->KeyUp(3, KeyCode::Mouse0);
    f.script->KeyUp(4, KeyCode::LeftControl);
    const std::vector<KeyFrame> expected = {
        {true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        f.world.Step(kFrame);
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(Input::GetButton("Fire1"), expected[i].held);
        EXPECT_EQ(Input::GetButtonDown("Fire1"), expected[i].down);
        EXPECT_EQ(Input::GetButtonUp("Fire1"), expected[i].up);
    }
}

TEST(Input, ButtonMappingCanBeChangedAndUnknownNamesReadReleased) {
    Fixture f;
    // The new list replaces the old one, so from here Mouse0 no longer counts for Fire1.
    Input::SetButtonMapping("Fire1", {KeyCode::Space});
    f.script->KeyDown(1, KeyCode::Space);
    f.script->KeyDown(1, KeyCode::Mouse0);
    f.world.Step(kFrame);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Input::SetButtonMapping("Fire1", {KeyCode::LeftControl});
    // A mapping takes effect without another step: Space is still held, but Fire1 now asks for
    // LeftControl, which is not.
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("NoSuchButton"));
    // Mouse buttons are read by index, whatever the named buttons are mapped to.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST(Input, AxesReadKeysAndJoystickWithinOneAndMinusOne) {
    struct Case {
        const char* axis;
        std::vector<KeyCode> keys;
        float joystick;  // on the axis's joystick index
        float expected;
    };
    // Keys give -1 or 1, the joystick is added and the sum is clamped. A with D cancels to 0, W
    // with 0.5 would be 1.5 and reads 1, and E with -0.5 gives 0.5. An unknown axis reads 0 even
    // with a key held.
    const std::vector<Case> cases = {
        {"Horizontal", {}, 0.0f, 0.0f},
        {"Horizontal", {KeyCode::D}, 0.0f, 1.0f},
        {"Horizontal", {KeyCode::A, KeyCode::D}, 0.0f, 0.0f},
        {"Horizontal", {KeyCode::LeftArrow}, 0.0f, -1.0f},
        {"Vertical", {KeyCode::W}, 0.5f, 1.0f},
        {"Vertical", {}, -0.25f, -0.25f},
        {"Strafe", {KeyCode::Q}, 0.0f, -1.0f},
        {"Strafe", {KeyCode::E}, -0.5f, 0.5f},
        {"NoSuchAxis", {KeyCode::D}, 0.0f, 0.0f},
    };
    // The unknown axis has an entry too, because at() throws for a missing key.
    const std::map<std::string, int> joystickIndex = {{"Horizontal", 0}, {"Vertical", 1}, {"Strafe", 2}, {"NoSuchAxis", 3}};
    for (const Case& c : cases) {
        // A new world and script for each case, so that keys held in one do not leak into the
        // next.
        Fixture f;
        for (KeyCode key : c.keys) f.script->KeyDown(1, key);
        f.script->JoystickAxis(1, joystickIndex.at(c.axis), c.joystick);
        f.world.Step(kFrame);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.expected) << c.axis;
    }
}

TEST(Input, AxisMappingIsSettable) {
    Fixture f;
    // The negative key comes first, the positive second. Q is pressed as well: were it still
    // mapped to Strafe, it would cancel X and the axis would read 0.
    Input::SetAxisMapping("Strafe", AxisMapping{KeyCode::Z, KeyCode::X});
    f.script->KeyDown(1, KeyCode::X);
    f.script->KeyDown(1, KeyCode::Q);
    f.world.Step(kFrame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Strafe"), 1.0f);
}

TEST(Input, ScriptedTouchesGivePhasesFingerIdsAndDeltas) {
    Fixture f;
    f.script->TouchBegin(2, 0, {100, 100});
    f.script->TouchMove(3, 0, {110, 95});
    f.script->TouchBegin(3, 1, {900, 500});
    f.script->TouchCancel(4, 1);
    f.script->TouchEnd(5, 0);
    f.script->TouchBegin(6, 0, {5, 5});  // the id is free again: a new touch
    struct Seen {
        int fingerId;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // The delta is the movement since the frame before: (110, 95) - (100, 100) = (10, -5). Ended
    // and cancelled touches are still listed for the frame in which they finish and are gone in
    // the next. A frame without an event for a live touch makes it Stationary.
    const std::vector<std::vector<Seen>> expected = {
        {},
        {{0, TouchPhase::Began, {100, 100}, {0, 0}}},
        {{0, TouchPhase::Moved, {110, 95}, {10, -5}}, {1, TouchPhase::Began, {900, 500}, {0, 0}}},
        {{0, TouchPhase::Stationary, {110, 95}, {0, 0}}, {1, TouchPhase::Canceled, {900, 500}, {0, 0}}},
        {{0, TouchPhase::Ended, {110, 95}, {0, 0}}},
        {{0, TouchPhase::Began, {5, 5}, {0, 0}}},
        {{0, TouchPhase::Stationary, {5, 5}, {0, 0}}},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        f.world.Step(kFrame);
        SCOPED_TRACE(frame + 1);
        // Stops on a wrong count, since the loop below indexes touches by the expected one.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(expected[frame].size()));
        for (std::size_t i = 0; i < expected[frame].size(); ++i) {
            const Touch touch = Input::GetTouch(static_cast<int>(i));
            EXPECT_EQ(touch.fingerId, expected[frame][i].fingerId);
            EXPECT_EQ(touch.phase, expected[frame][i].phase);
            EXPECT_EQ(touch.position, expected[frame][i].position);
            EXPECT_EQ(touch.deltaPosition, expected[frame][i].delta);
        }
    }
}

TEST(Input, TouchOutOfRangeIsRefusedNotUndefined) {
    Fixture f;
    f.world.Step(kFrame);
    // No touch exists, so index 3 gives a placeholder with finger id -1 in a finished phase.
    const Touch touch = Input::GetTouch(3);
    EXPECT_EQ(touch.fingerId, -1);
    EXPECT_EQ(touch.phase, TouchPhase::Canceled);
}

TEST(Input, ResetInputAxesReleasesEverythingUntilTheNextFrame) {
    Fixture f;
    f.script->KeyDown(1, KeyCode::D);
    f.script->TouchBegin(1, 4, {10, 10});
    f.world.Step(kFrame);
    ASSERT_TRUE(Input::GetKeyDown(KeyCode::D));
    // The reset clears what is reported, not what the script holds down. The next step finds D and
    // the touch still there and brings them back as held and Stationary, with no new press or
    // Began.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    f.world.Step(kFrame);
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));  // still held: no second press
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(Input, MouseAndScreen) {
    Fixture f;
    f.script->MouseMove(1, {320, 200});
    f.world.Step(kFrame);
    // The mouse position is a three-part vector whose z is 0.
    EXPECT_EQ(Input::mousePosition(), Vector3(320, 200, 0));
    EXPECT_EQ(Screen::width(), 1920);
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FLOAT_EQ(Screen::aspect(), 1280.0f / 720.0f);
    // A height of zero would divide by zero, so the aspect falls back to 1.
    Screen::SetResolution(100, 0);
    EXPECT_FLOAT_EQ(Screen::aspect(), 1.0f);
}

// Uses a plain World without installing a script; reads must then give released keys and no
// touches.
TEST(Input, NoSourceReadsIdle) {
    World world;
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
