/*
 * Checks that DesktopHeadset turns mouse and keyboard input into a head pose, a controller and one
 * finger touch. Feed hands it the input of one frame; ReadFrame and ReadHead are then read
 * directly, or the World is stepped and the game-side classes are read instead. Turning adds up
 * from frame to frame, and button edges and touch phases depend on the frame before, so the rows
 * of each table have to run in the order given.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/DesktopHeadset.h"
#include "engine/sdk/controllers/HeadsetController.h"
#include "engine/xr/InputTracking.h"
#include "engine/xr/XRSystem.h"

namespace engine::sdk {
namespace {

struct MappingCase {
    const char* name;
    // The rows fill this in order: mouse movement, mouse position, left button, right button,
    // escape. Members left out stay at their defaults.
    DesktopInput input;
    float yaw, pitch;  // after this frame, degrees
    bool click, app, back, touch;
};

// One mouse-and-keyboard frame after another, as a player moves and clicks.
TEST(DesktopHeadset, MouseAndKeysMapToTheHeadAndController) {
    // Movement turns at 0.15 degrees a unit: 100 gives yaw 15 and 40 gives pitch 6. The upward
    // 2000 would be 300 degrees and stops at the limit, so later rows stay at -80. The last 2400
    // is a full 360, which brings yaw back to 15 instead of 375.
    const MappingCase frames[] = {
        {"still", {}, 0.0f, 0.0f, false, false, false, false},
        {"mouse right turns right", {{100.0f, 0.0f}}, 15.0f, 0.0f, false, false, false, false},
        {"mouse down looks down", {{0.0f, 40.0f}}, 15.0f, 6.0f, false, false, false, false},
        {"far up stops short of the zenith", {{0.0f, -2000.0f}}, 15.0f, -DesktopHeadset::kPitchLimit, false, false, false, false},
        {"left button clicks and touches", {{0.0f, 0.0f}, {640.0f, 360.0f}, true}, 15.0f, -80.0f, true, false, false, true},
        {"right button is the app button", {{0.0f, 0.0f}, {}, false, true}, 15.0f, -80.0f, false, true, false, false},
        {"escape is back", {{0.0f, 0.0f}, {}, false, false, true}, 15.0f, -80.0f, false, false, true, false},
        {"a full turn comes round", {{2400.0f, 0.0f}}, 15.0f, -80.0f, false, false, false, false},
    };
    DesktopHeadset headset;
    for (const MappingCase& frame : frames) {
        SCOPED_TRACE(frame.name);
        headset.Feed(frame.input);
        EXPECT_NEAR(headset.yaw(), frame.yaw, 1e-3f);
        EXPECT_NEAR(headset.pitch(), frame.pitch, 1e-3f);
        DeviceState state;
        headset.ReadFrame(1, state);
        const ControllerState& controller = state.Controller(ControllerSlot::Headset);
        EXPECT_TRUE(controller.connected);
        EXPECT_EQ(controller.Held(ControllerButton::Click), frame.click);
        EXPECT_EQ(controller.Held(ControllerButton::App), frame.app);
        EXPECT_EQ(state.Key(KeyCode::Escape), frame.back);
        EXPECT_EQ(state.touches.size(), frame.touch ? 1u : 0u);
        const Quaternion expected = Quat::Euler(frame.pitch, frame.yaw, 0.0f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(controller.orientation, expected)), 1.0f, 1e-4f) << "the controller points where the head looks";
        EXPECT_NEAR(std::abs(glm::dot(headset.ReadHead(1).rotation, expected)), 1.0f, 1e-4f);
    }
}

TEST(DesktopHeadset, TheGameReadsItThroughTheControllerStandIn) {
    World world;
    auto headset = std::make_shared<DesktopHeadset>();
    // One object serves as input source and tracking source, so a single Feed moves the controller
    // and the head together.
    Input::SetSource(headset);
    world.GetSystem<XRSystem>().SetTrackingSource(headset);
    world.GetSystem<XRSystem>().LoadDeviceByName("daydream");
    headset->Feed({{0.0f, 0.0f}, {}, true});
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(HeadsetController::ClickButtonDown());
    // The button is still down, so held stays true and the down edge is over. The 60 units are 9
    // degrees, and the x of the turned forward vector is sin 9, about 0.156, above the 0.1 asked
    // for.
    headset->Feed({{60.0f, 0.0f}, {}, true});
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(HeadsetController::ClickButton());
    EXPECT_FALSE(HeadsetController::ClickButtonDown());
    const Vector3 looking = InputTracking::GetLocalRotation(XRNode::Head) * Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(looking.x, 0.1f) << "the head turned right";
}

struct TouchCase {
    const char* name;
    DesktopInput mouse;
    bool touching;  // one finger (id 0) reported this frame
    // Compared only in rows where touching is true; elsewhere phase and position are fillers.
    TouchPhase phase;
    Vector2 position;
};

// The phone's finger is the left button, at the mouse's position, as the engine's input reports it.
TEST(DesktopHeadset, TheLeftButtonHeldIsOneFingerWhereTheMouseIs) {
    const TouchCase frames[] = {
        {"no button, no finger", {{5.0f, 0.0f}, {100.0f, 200.0f}}, false, TouchPhase::Began, {}},
        {"pressed: the finger lands", {{}, {100.0f, 200.0f}, true}, true, TouchPhase::Began, {100.0f, 200.0f}},
        {"held still", {{}, {100.0f, 200.0f}, true}, true, TouchPhase::Stationary, {100.0f, 200.0f}},
        {"dragged", {{30.0f, -10.0f}, {130.0f, 210.0f}, true}, true, TouchPhase::Moved, {130.0f, 210.0f}},
        {"released: it lifts where it was", {{}, {130.0f, 210.0f}}, true, TouchPhase::Ended, {130.0f, 210.0f}},
        {"gone after", {{}, {130.0f, 210.0f}}, false, TouchPhase::Began, {}},
        {"the right button is no finger", {{}, {50.0f, 50.0f}, false, true}, false, TouchPhase::Began, {}},
        {"pressed again: a new touch", {{}, {640.0f, 360.0f}, true}, true, TouchPhase::Began, {640.0f, 360.0f}},
    };
    World world;
    auto headset = std::make_shared<DesktopHeadset>();
    Input::SetSource(headset);
    for (const TouchCase& frame : frames) {
        SCOPED_TRACE(frame.name);
        headset->Feed(frame.mouse);
        world.Step(1.0f / 60.0f);
        // A released finger still counts for one frame, with phase Ended at its last position, and
        // is gone in the next. Asserted since GetTouch(0) below needs a touch.
        ASSERT_EQ(Input::touchCount(), frame.touching ? 1 : 0);
        // Follows the button alone: in the release frame it is already false although the Ended
        // touch is still listed.
        EXPECT_EQ(Input::GetKey(KeyCode::Mouse0), frame.mouse.leftButton) << "the phone also reports the finger as button 0";
        if (!frame.touching) continue;
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_EQ(touch.phase, frame.phase);
        EXPECT_EQ(touch.position, frame.position);
    }
}

}  // namespace
}  // namespace engine::sdk
