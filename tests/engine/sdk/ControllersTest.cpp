/*
 * Drives the controller classes with scripted input and checks what game code would read from
 * them. A test writes events into the script with the frame number at which they take effect, then
 * calls Step once for each frame and reads the state between steps. The first Step is frame 1, so
 * events have to be in the script before their frame is reached. Covered are button edges,
 * connection masks, pointer clicks, and the transforms that tracked nodes and the camera rig take
 * from poses. The last test scripts nothing and uses a plain World.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/CameraRig.h"
#include "engine/sdk/controllers/HeadsetController.h"
#include "engine/sdk/controllers/HeadsetManager.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/RemoteInput.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/VRGraphicRaycaster.h"
#include "engine/ui/VRPointerInputModule.h"
#include "engine/xr/ScriptedTrackingSource.h"
#include "engine/xr/XRSettings.h"
#include "tests/engine/input/ScriptedInputWorld.h"

namespace engine::sdk {
namespace {

constexpr float kFrame = 0.02f;

using Fixture = test::ScriptedInputWorld;

// Expected state for one frame: held lasts as long as the press, while down and up mark the single
// frame in which it begins or ends.
struct Edge {
    bool held, down, up;
};

// Pressed at frame 2, released at frame 4.
const std::vector<Edge> kPressAt2ReleaseAt4 = {
    {false, false, false}, {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};

TEST(HeadsetController, ButtonAndTouchEdgesLastExactlyOneFrame) {
    // Pairs a script with the three readers that should report it. The members are plain function
    // pointers, so a lambda used here cannot capture anything.
    struct Case {
        const char* what;
        void (*script)(ScriptedInputSource&);
        bool (*held)();
        bool (*down)();
        bool (*up)();
    };
    const Case cases[] = {
        {"click",
         [](ScriptedInputSource& s) {
             s.ControllerButtonDown(2, ControllerSlot::Headset, ControllerButton::Click);
             s.ControllerButtonUp(4, ControllerSlot::Headset, ControllerButton::Click);
         },
         HeadsetController::ClickButton, HeadsetController::ClickButtonDown, HeadsetController::ClickButtonUp},
        {"app",
         [](ScriptedInputSource& s) {
             s.ControllerButtonDown(2, ControllerSlot::Headset, ControllerButton::App);
             s.ControllerButtonUp(4, ControllerSlot::Headset, ControllerButton::App);
         },
         HeadsetController::AppButton, HeadsetController::AppButtonDown, HeadsetController::AppButtonUp},
        {"touchpad",
         [](ScriptedInputSource& s) {
             // A touch has no button, yet its start and end must give the same edges as a press.
             s.ControllerTouch(2, ControllerSlot::Headset, {0.5f, -0.5f});
             s.ControllerTouchEnd(4, ControllerSlot::Headset);
         },
         HeadsetController::IsTouching, HeadsetController::TouchDown, HeadsetController::TouchUp},
        {"remote trigger",
         [](ScriptedInputSource& s) {
             // A remote has to be connected for its buttons to count, so it connects one frame
             // ahead of the press.
             s.ControllerConnected(1, ControllerSlot::RightRemote, true);
             s.ControllerButtonDown(2, ControllerSlot::RightRemote, ControllerButton::Trigger);
             s.ControllerButtonUp(4, ControllerSlot::RightRemote, ControllerButton::Trigger);
         },
         [] { return RemoteInput::Get(RemoteInput::Button::PrimaryIndexTrigger); },
         [] { return RemoteInput::GetDown(RemoteInput::Button::PrimaryIndexTrigger); },
         [] { return RemoteInput::GetUp(RemoteInput::Button::PrimaryIndexTrigger); }},
        {"remote touchpad click",
         [](ScriptedInputSource& s) {
             s.ControllerConnected(1, ControllerSlot::LeftRemote, true);
             s.ControllerButtonDown(2, ControllerSlot::LeftRemote, ControllerButton::Touchpad);
             s.ControllerButtonUp(4, ControllerSlot::LeftRemote, ControllerButton::Touchpad);
         },
         [] { return RemoteInput::Get(RemoteInput::Button::PrimaryTouchpad); },
         [] { return RemoteInput::GetDown(RemoteInput::Button::PrimaryTouchpad); },
         [] { return RemoteInput::GetUp(RemoteInput::Button::PrimaryTouchpad); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case restarts the frame count and keeps held buttons from one
        // case out of the next.
        Fixture f;
        c.script(*f.script);
        for (std::size_t i = 0; i < kPressAt2ReleaseAt4.size(); ++i) {
            f.world.Step(kFrame);
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(c.held(), kPressAt2ReleaseAt4[i].held);
            EXPECT_EQ(c.down(), kPressAt2ReleaseAt4[i].down);
            EXPECT_EQ(c.up(), kPressAt2ReleaseAt4[i].up);
        }
    }
}

TEST(HeadsetController, TouchPositionOrientationAndHandedness) {
    Fixture f;
    f.script->ControllerConnected(1, ControllerSlot::Headset, true);
    f.script->ControllerTouch(1, ControllerSlot::Headset, {-1.0f, 0.25f});
    f.script->ControllerPose(1, ControllerSlot::Headset, Quat::Euler(0, 30, 0));
    // Frame 1 has no handedness event, so the first expected value, Right, is what is reported by
    // default.
    f.script->Handedness(2, ControllerHandedness::Left);
    f.script->Handedness(3, ControllerHandedness::Error);
    f.world.Step(kFrame);
    EXPECT_TRUE(HeadsetController::isConnected());
    EXPECT_EQ(HeadsetController::TouchPos(), Vector2(-1.0f, 0.25f));
    EXPECT_NEAR(Quat::Angle(HeadsetController::Orientation(), Quat::Euler(0, 30, 0)), 0.0f, 1e-3f);
    const ControllerHandedness expected[] = {ControllerHandedness::Right, ControllerHandedness::Left,
                                             ControllerHandedness::Error};
    // Each pass checks a frame and then steps to the next: Right at frame 1, Left at 2, Error at
    // 3. The step after the last check brings nothing that is read.
    for (ControllerHandedness hand : expected) {
        EXPECT_EQ(HeadsetController::handedness(), hand);
        f.world.Step(kFrame);
    }
}

TEST(RemoteInput, ConnectionAndButtonsByMask) {
    struct Case {
        bool left, right;
        std::uint32_t active;
        bool triggerDownActive;  // the trigger is pulled on the left remote only
        bool triggerDownAny;
    };
    using C = RemoteInput::Controller;
    const Case cases[] = {
        {false, false, C::None, false, false},
        {true, false, C::LTrackedRemote, true, true},
        {false, true, C::RTrackedRemote, false, false},
        {true, true, C::RTrackedRemote, false, true},  // right wins
    };
    // The numeric values are pinned: 8192 is bit 13 and 1024 is bit 10, and the two remotes are
    // bits 24 and 25, so masks can be joined with a bitwise or.
    EXPECT_EQ(RemoteInput::Button::PrimaryIndexTrigger, 8192u);
    EXPECT_EQ(RemoteInput::Button::PrimaryTouchpad, 1024u);
    EXPECT_EQ(C::LTrackedRemote, 1u << 24);
    EXPECT_EQ(C::RTrackedRemote, 1u << 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right);
        Fixture f;
        f.script->ControllerConnected(1, ControllerSlot::LeftRemote, c.left);
        f.script->ControllerConnected(1, ControllerSlot::RightRemote, c.right);
        // The trigger and the pose are scripted on the left remote in every row, also when it is
        // not connected. Rows without it therefore show that a disconnected remote reports no
        // press and a zero position.
        f.script->ControllerButtonDown(1, ControllerSlot::LeftRemote, ControllerButton::Trigger);
        f.script->ControllerPose(1, ControllerSlot::LeftRemote, Quat::Euler(10, 0, 0), Vector3(-0.2f, 1, 0.3f));
        f.world.Step(kFrame);
        EXPECT_EQ(RemoteInput::IsControllerConnected(C::RTrackedRemote), c.right);
        EXPECT_EQ(RemoteInput::IsControllerConnected(C::LTrackedRemote), c.left);
        EXPECT_EQ(RemoteInput::GetActiveController(), c.active);
        // With both remotes connected Active means the right one, whose trigger is untouched, so
        // this is false; the joined mask below also looks at the left one and is true.
        EXPECT_EQ(RemoteInput::GetDown(RemoteInput::Button::PrimaryIndexTrigger, C::Active), c.triggerDownActive);
        EXPECT_EQ(RemoteInput::GetDown(RemoteInput::Button::PrimaryIndexTrigger, C::LTrackedRemote | C::RTrackedRemote),
                  c.triggerDownAny);
        // No row presses the touchpad, so a pull of the trigger must not show under another
        // button's bit.
        EXPECT_FALSE(RemoteInput::GetDown(RemoteInput::Button::PrimaryTouchpad, C::Active));
        const Vector3 leftPosition = RemoteInput::GetLocalControllerPosition(C::LTrackedRemote);
        EXPECT_EQ(leftPosition, c.left ? Vector3(-0.2f, 1, 0.3f) : Vector3(0.0f));
    }
}

TEST(Controllers, LaserClicksAButtonWithTheClickButtonAndCarriesItsReticle) {
    Fixture f;
    GameObject* system = GameObject::Create("EventSystem");
    system->AddComponent<EventSystem>();
    system->AddComponent<VRPointerInputModule>();
    GameObject* canvasObject = GameObject::Create("canvas");
    // The controller stays at the origin, so a canvas 2 units along z is hit at (0, 0, 2), the
    // point checked at the end.
    canvasObject->transform().SetPosition(Vector3(0, 0, 2));
    canvasObject->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    canvasObject->AddComponent<VRGraphicRaycaster>();
    GameObject* buttonObject = GameObject::Create("play", &canvasObject->transform());
    buttonObject->AddComponent<Image>()->rectTransform().SetSizeDelta(Vector2(1));
    auto* button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    GameObject* controller = GameObject::Create("controller");
    controller->AddComponent<TrackedControllerNode>();
    // As a child of the tracked node the laser turns with it, so the scripted pose aims the ray.
    auto* laser = GameObject::Create("laser", &controller->transform())->AddComponent<LaserPointer>();
    laser->reticle = &GameObject::Create("reticle", &laser->transform())->transform();
    VRPointerInputModule::SetPointer(laser);

    f.script->ControllerPose(1, ControllerSlot::Headset, Quat::Euler(0, 90, 0));  // pointing away, to the right
    f.script->ControllerPose(2, ControllerSlot::Headset, Quat::Euler(0, 0, 0));
    f.script->ControllerButtonDown(3, ControllerSlot::Headset, ControllerButton::Click);
    f.script->ControllerButtonUp(4, ControllerSlot::Headset, ControllerButton::Click);
    // Frame 1: yaw 90 aims along x, past the canvas, so nothing is under the pointer.
    f.world.Step(kFrame);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    f.world.Step(kFrame);  // the node turns before the event system looks
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    // Frame 3 presses and frame 4 releases while the pointer rests on the button; the pair must
    // count as one click.
    f.world.Step(kFrame);
    f.world.Step(kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(glm::distance(laser->reticle->position(), Vector3(0, 0, 2)), 1e-4f);
    EXPECT_LT(glm::distance(laser->reticlePosition(), Vector3(0, 0, 2)), 1e-4f);
}

TEST(Controllers, ReticleTriggersOnFire1OrTheClickButton) {
    struct Case {
        KeyCode key;
        bool click;
        bool expected;
    };
    // Mouse0 stands for Fire1, the click button works with no key pressed (None), and Space shows
    // that an arbitrary key does not trigger.
    const Case cases[] = {{KeyCode::Mouse0, false, true}, {KeyCode::None, true, true}, {KeyCode::Space, false, false}};
    for (const Case& c : cases) {
        Fixture f;
        auto* reticle = GameObject::Create("reticle")->AddComponent<ReticlePointer>();
        if (c.key != KeyCode::None) f.script->KeyDown(1, c.key);
        if (c.click) f.script->ControllerButtonDown(1, ControllerSlot::Headset, ControllerButton::Click);
        f.world.Step(kFrame);
        EXPECT_EQ(reticle->TriggerDown(), c.expected);
    }
}

TEST(Controllers, TrackedNodeTakesTheOrientationAndKeepsItsMirror) {
    Fixture f;
    GameObject* node = GameObject::Create("controller");
    node->AddComponent<TrackedControllerNode>();
    // The negative x scale mirrors the model. The node may write the rotation from the pose but
    // has to leave this scale alone.
    node->transform().SetLocalScale(Vector3(-1, 1, 1));
    f.script->ControllerPose(1, ControllerSlot::Headset, Quat::Euler(-15, 40, 0));
    f.world.Step(kFrame);
    EXPECT_NEAR(Quat::Angle(node->transform().localRotation(), Quat::Euler(-15, 40, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(node->transform().localScale(), Vector3(-1, 1, 1));
}

TEST(Controllers, CameraRigPosesEyesFromTheHeadAndHandsFromTheRemotes) {
    Fixture f;
    auto tracking = std::make_shared<ScriptedTrackingSource>();
    tracking->SetPose(HeadPose{Vector3(0, 1.6f, 0), Quat::Euler(0, 0, 0)});
    // The rig takes its head pose through XRSettings, so both the source and a loaded device are
    // in place before the first step.
    XRSettings::SetTrackingSource(tracking);
    XRSettings::LoadDeviceByName("oculus");
    f.script->ControllerConnected(1, ControllerSlot::RightRemote, true);
    f.script->ControllerPose(1, ControllerSlot::RightRemote, Quat::Euler(0, 20, 0), Vector3(0.3f, 1.2f, 0.4f));
    auto* rig = GameObject::Create("rig")->AddComponent<CameraRig>();
    f.world.Step(kFrame);
    ASSERT_NE(rig->leftEyeAnchor(), nullptr);
    EXPECT_EQ(rig->leftEyeAnchor()->parent(), rig->trackingSpace());
    EXPECT_LT(glm::distance(rig->centerEyeAnchor()->localPosition(), Vector3(0, 1.6f, 0)), 1e-4f);
    // The head is at x 0 with no rotation, so the left eye sits 0.032 to the side, half of a 0.064
    // eye distance, at the same height.
    EXPECT_LT(glm::distance(rig->leftEyeAnchor()->localPosition(), Vector3(-0.032f, 1.6f, 0)), 1e-4f);
    EXPECT_LT(glm::distance(rig->rightHandAnchor()->localPosition(), Vector3(0.3f, 1.2f, 0.4f)), 1e-4f);
    EXPECT_EQ(rig->leftHandAnchor()->localPosition(), Vector3(0.0f));  // no left remote
    // The rig component sits on its own object and not on the eye anchor, so asking the left eye
    // for that type gives null.
    EXPECT_EQ(rig->leftEyeCamera<CameraRig>(), nullptr);
    EXPECT_TRUE(HeadsetManager::isHmdPresent());
}

TEST(Controllers, QuitDialogIsRecordedAndTheFadeShaderIsNamed) {
    World world;
    EXPECT_FALSE(HeadsetManager::isHmdPresent());
    HeadsetManager::PlatformUIConfirmQuit();
    // Two requests give a count of two: repeats are counted, not merged, and the test goes on
    // running after them.
    HeadsetManager::PlatformUIConfirmQuit();
    EXPECT_EQ(HeadsetManager::confirmQuitRequests(), 2);
    EXPECT_STREQ(HeadsetManager::kUnlitTransparentColorShader, "Oculus/Unlit Transparent Color");
}

}  // namespace
}  // namespace engine::sdk
