/*
 * Checks which pointer the interface is given, the gaze reticle or the laser of one hand, as
 * remotes connect, disconnect or are hidden, and what button, touch and reticle values the input
 * components report. The base fixture owns a world and a scripted input source; a test builds its
 * objects, wires their fields, scripts events by frame number, steps the world and reads the
 * result. The pointer is state shared through VRPointerInputModule, so expectations compare it
 * with the component found under a particular object. The closing test needs no input and covers
 * which transforms the tracking classes give for eyes and hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/CameraRig.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/RemoteInput.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/time/Time.h"
#include "engine/ui/VRPointerInputModule.h"
#include "player/DaydreamControllerInput.h"
#include "player/GearInputManager.h"
#include "player/GearVRControllerInput.h"
#include "player/GoogleInputManager.h"
#include "player/XRMobileTracking.h"
#include "tests/game/HubFixture.h"

namespace {

using engine::ControllerSlot;
using engine::GameObject;
using engine::VRPointerInputModule;
using Remote = engine::sdk::RemoteInput::Controller;

constexpr float kFrame = 0.02f;

class ControllerLayer : public ::testing::Test {
protected:
    // Members are built before this body runs, so the world and the script both exist when the
    // script becomes the input source. Derived fixtures and test bodies run later still and can
    // add events straight away.
    ControllerLayer() { engine::Input::SetSource(script); }

    // A pointer object: the gaze reticle, or a laser object holding its laser one level down.
    static GameObject* Gaze(const char* name = "Reticle") {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<engine::sdk::ReticlePointer>();
        return object;
    }
    // The laser sits on a child, so switching the returned object on or off leaves the child's own
    // active flag alone. Tests can therefore check the outer object's flag without the laser's
    // flag getting mixed in.
    static GameObject* LaserObject(const char* name) {
        GameObject* object = GameObject::Create(name);
        GameObject* laser = GameObject::Create("Laser", &object->transform());
        laser->AddComponent<engine::sdk::LaserPointer>();
        laser->SetActive(false);  // found also while hidden
        return object;
    }
    // Passing true extends the search to inactive objects. LaserObject leaves its laser inactive,
    // so a search of active objects alone would miss it and the comparisons with the current
    // pointer would mean nothing.
    static engine::VRPointer* LaserOf(GameObject* object) {
        return object->GetComponentInChildren<engine::sdk::LaserPointer>(true);
    }
    static engine::VRPointer* GazeOf(GameObject* object) { return object->GetComponent<engine::sdk::ReticlePointer>(); }

    void Step() { world.Step(kFrame); }
    // Scripted events name the absolute frame in which they arrive. After one Step the count is 1,
    // so this gives 2, the frame that the following Step runs. Tests that script everything before
    // their first Step use literal frame numbers instead.
    static std::uint64_t Next() { return engine::Time::frameCount() + 1; }

    // Declared before the script, so it is destroyed after it.
    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
};

TEST_F(ControllerLayer, TheGoogleManagerTakesTheControllerLaserAtStartAndKeepsIt) {
    auto* manager = GameObject::Create("Pointers")->AddComponent<Tolvane::GoogleInputManager>();
    manager->controllerMain = GameObject::Create("Controller");
    // Both controller objects start hidden and the gaze starts as the current pointer, the
    // opposite of the expected result. Each expectation after the Step can then hold only if the
    // manager really switched something.
    manager->controllerMain->SetActive(false);
    manager->controllerPointer = LaserObject("ControllerPointer");
    manager->controllerPointer->SetActive(false);
    manager->reticlePointer = Gaze();
    VRPointerInputModule::SetPointer(GazeOf(manager->reticlePointer.get()));
    Step();
    EXPECT_TRUE(manager->isDaydream);
    EXPECT_FALSE(manager->reticlePointer->activeSelf());
    EXPECT_TRUE(manager->controllerMain->activeSelf());
    EXPECT_TRUE(manager->controllerPointer->activeSelf());
    EXPECT_EQ(VRPointerInputModule::pointer(), LaserOf(manager->controllerPointer.get()));

    // Changing the flag does nothing visible by itself; UpdateInputMechanism applies it. No Step
    // follows, so the objects and the pointer must all have changed by the time the call returns.
    manager->isDaydream = false;
    manager->UpdateInputMechanism();
    EXPECT_TRUE(manager->reticlePointer->activeSelf());
    EXPECT_FALSE(manager->controllerPointer->activeSelf());
    EXPECT_FALSE(manager->controllerMain->activeSelf());
    EXPECT_EQ(VRPointerInputModule::pointer(), GazeOf(manager->reticlePointer.get()));
}

TEST_F(ControllerLayer, AManagerWithoutPointerObjectsSwitchesOnlyWhatItHas) {
    auto* manager = GameObject::Create("Pointers")->AddComponent<Tolvane::GoogleInputManager>();
    manager->controllerMain = GameObject::Create("Controller");
    manager->controllerMain->SetActive(false);
    // This reticle is not assigned to the manager. It serves as a marker: if the manager touched
    // the pointer despite having no pointer object of its own, the comparison with Other would
    // fail.
    GameObject* other = Gaze("Other");
    VRPointerInputModule::SetPointer(GazeOf(other));
    Step();
    EXPECT_TRUE(manager->controllerMain->activeSelf()) << "no laser object, but the controller still switches";
    manager->SetGazeInputActive(true);
    EXPECT_EQ(VRPointerInputModule::pointer(), GazeOf(other)) << "no reticle object: gaze switching is ignored";
}

// One row gives the two arguments of SetVRInputMechanism and the state expected after it: which of
// the three objects are shown and which one supplies the pointer.
struct GearCase {
    const char* name;
    bool hasController;
    PlayerHandedness hand;
    bool gazeShown, leftShown, rightShown;
    const char* pointer;  // "gaze", "left", "right"
};

class GearManager : public ControllerLayer, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearManager, ChoosesTheGazeOrTheLaserOfTheHandThatHoldsTheRemote) {
    const GearCase& c = GetParam();
    auto* manager = GameObject::Create("Pointers")->AddComponent<Tolvane::GearInputManager>();
    manager->reticlePointer = Gaze();
    manager->leftControllerPointer = LaserObject("Left");
    manager->controllerPointer = LaserObject("Right");
    // Starts from gaze only, so the two rows with a remote have to hide the gaze as well as show a
    // laser, while the row without one must leave both lasers hidden.
    manager->leftControllerPointer->SetActive(false);
    manager->controllerPointer->SetActive(false);
    // Called directly with no Step after it, so the choice has to be complete when the call
    // returns.
    manager->SetVRInputMechanism(c.hasController, c.hand);
    EXPECT_EQ(manager->reticlePointer->activeSelf(), c.gazeShown);
    EXPECT_EQ(manager->leftControllerPointer->activeSelf(), c.leftShown);
    EXPECT_EQ(manager->controllerPointer->activeSelf(), c.rightShown);
    const std::string pointer = c.pointer;
    // Any text other than "gaze" or "left" selects the right laser, so a misspelt name in the
    // table would silently mean "right".
    engine::VRPointer* expected = pointer == "gaze"   ? GazeOf(manager->reticlePointer.get())
                                  : pointer == "left" ? LaserOf(manager->leftControllerPointer.get())
                                                      : LaserOf(manager->controllerPointer.get());
    EXPECT_EQ(VRPointerInputModule::pointer(), expected);
}

// NoRemote still passes Right as the hand, which shows that the missing remote decides before the
// hand does. The row names become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(PointerManagers, GearManager,
                         ::testing::Values(GearCase{"NoRemote", false, PlayerHandedness::Right, true, false, false, "gaze"},
                                           GearCase{"RightRemote", true, PlayerHandedness::Right, false, false, true, "right"},
                                           GearCase{"LeftRemote", true, PlayerHandedness::Left, false, true, false, "left"}),
                         [](const ::testing::TestParamInfo<GearCase>& info) { return std::string(info.param.name); });

TEST_F(ControllerLayer, AHandOutsideRightAndLeftIsIgnoredWithAWarning) {
    // Capturing begins before the manager exists, so a warning given while it is being set up
    // would count too and break the expected total of one.
    hubtest::LogLines warnings(engine::LogType::Warning);
    auto* manager = GameObject::Create("Pointers")->AddComponent<Tolvane::GearInputManager>();
    manager->controllerMain = GameObject::Create("Controller");
    manager->controllerPointer = LaserObject("Right");
    manager->controllerPointer->SetActive(false);
    // 7 matches neither hand. The controller's laser must stay hidden and the pointer, which this
    // test never sets, must stay null.
    manager->SetControllerInputActive(true, static_cast<PlayerHandedness>(7));
    EXPECT_FALSE(manager->controllerPointer->activeSelf());
    EXPECT_EQ(VRPointerInputModule::pointer(), nullptr);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

// The two-remote family's input with its gaze pointer under a head and both remotes' objects.
class GearInput : public ControllerLayer {
protected:
    // Builds the objects and assigns the component's fields by hand; no Step happens here, so a
    // test can still change visibility or script frame 1 before the input first updates.
    GearInput() {
        GameObject* head = GameObject::Create("Head");
        head->transform().SetPosition(engine::Vector3(0.0f, 1.6f, 0.0f));
        GameObject* gaze = Gaze("GazePointer");
        // Passing false keeps the gaze's local position instead of its world position, so it moves
        // up to the head at height 1.6. The reticle position expected after a disconnect relies on
        // that height.
        gaze->transform().SetParent(&head->transform(), false);
        input = GameObject::Create("Input")->AddComponent<Tolvane::GearVRControllerInput>();
        input->_gazeController = gaze->GetComponent<engine::sdk::ReticlePointer>();
        input->_leftController = LaserObject("LeftRemote");
        input->_rightController = LaserObject("RightRemote");
        input->_leftLaserReticle = &GameObject::Create("LeftReticle")->transform();
        input->_rightLaserReticle = &GameObject::Create("RightReticle")->transform();
        // Only the right reticle is moved. A reported position of (1, 1, 3) can then come from
        // this reticle alone, not from the left one or the gaze.
        input->_rightLaserReticle->SetPosition(engine::Vector3(1.0f, 1.0f, 3.0f));
        input->_leftOculusController = Remote::LTrackedRemote;
        input->_rightOculusController = Remote::RTrackedRemote;
    }
    GameObject& GazeObject() const { return input->_gazeController->gameObject(); }

    Tolvane::GearVRControllerInput* input = nullptr;
};

TEST_F(GearInput, ARemoteThatDisconnectsSwitchesToTheGazeInTheSameFrame) {
    // Frame 1 connects the remote and frame 3 drops it. The first Step is checked while connected;
    // the next two run frames 2 and 3, so the gaze has to be back within the very frame of the
    // disconnect.
    script->ControllerConnected(1, ControllerSlot::RightRemote, true);
    script->ControllerConnected(3, ControllerSlot::RightRemote, false);
    Step();
    EXPECT_TRUE(input->Connected());
    EXPECT_TRUE(input->_rightController->activeSelf());
    EXPECT_FALSE(GazeObject().activeSelf());
    EXPECT_EQ(VRPointerInputModule::pointer(), LaserOf(input->_rightController.get()));
    EXPECT_EQ(input->ReticlePosition(), engine::Vector3(1.0f, 1.0f, 3.0f));
    Step();
    Step();
    EXPECT_FALSE(input->Connected());
    EXPECT_TRUE(GazeObject().activeSelf());
    EXPECT_FALSE(input->_rightController->activeSelf());
    EXPECT_EQ(VRPointerInputModule::pointer(), input->_gazeController.get());
    // The head is at (0, 1.6, 0), so the expected point lies 4 units ahead of it along Z. It is
    // compared by distance because a computed position may carry rounding error, unlike the laser
    // reticle's position, which was set directly.
    EXPECT_LT(glm::distance(input->ReticlePosition(), engine::Vector3(0.0f, 1.6f, 4.0f)), 1e-5f);
    EXPECT_EQ(input->handedness(), Tolvane::XRHandedness::Right) << "the last hand is kept";
}

TEST_F(GearInput, WithBothRemotesTheRightOneIsUsed) {
    script->ControllerConnected(1, ControllerSlot::LeftRemote, true);
    script->ControllerConnected(1, ControllerSlot::RightRemote, true);
    // The press goes to the remote that must lose. If the input merged both remotes, or preferred
    // the left one, PrimaryButtonDown would be true.
    script->ControllerButtonDown(1, ControllerSlot::LeftRemote, engine::ControllerButton::Trigger);
    Step();
    EXPECT_EQ(input->handedness(), Tolvane::XRHandedness::Right);
    EXPECT_FALSE(input->PrimaryButtonDown()) << "the left remote's trigger is not read";
    EXPECT_EQ(VRPointerInputModule::pointer(), LaserOf(input->_rightController.get()));
}

TEST_F(GearInput, HiddenVisualsStillHandTheLaserToTheInterface) {
    // Everything is hidden by hand and SetVisible(false) comes before the first Step, so
    // connecting the left remote must select its laser without showing any object.
    GazeObject().SetActive(false);
    input->_leftController->SetActive(false);
    input->_rightController->SetActive(false);
    input->SetVisible(false);
    script->ControllerConnected(1, ControllerSlot::LeftRemote, true);
    script->ControllerButtonDown(1, ControllerSlot::LeftRemote, engine::ControllerButton::Back);
    Step();
    EXPECT_FALSE(GazeObject().activeSelf());
    EXPECT_FALSE(input->_leftController->activeSelf());
    EXPECT_EQ(VRPointerInputModule::pointer(), LaserOf(input->_leftController.get()));
    EXPECT_TRUE(input->State().BackButtonDown);
    // No Step follows: showing the visuals again acts at once and brings back only the object of
    // the hand in use, leaving the right remote and the gaze hidden.
    input->SetVisible(true);
    EXPECT_TRUE(input->_leftController->activeSelf());
    EXPECT_FALSE(input->_rightController->activeSelf());
    EXPECT_FALSE(GazeObject().activeSelf());
}

TEST_F(GearInput, UntilARemoteFirstConnectsTheTemplatesPointerObjectsStand) {
    // The gaze is hidden although no remote is connected. It stays hidden over two frames, so the
    // switch to gaze answers a remote being lost, not merely the lack of one.
    GazeObject().SetActive(false);
    Step();
    Step();
    EXPECT_FALSE(input->Connected());
    EXPECT_FALSE(GazeObject().activeSelf());
    EXPECT_TRUE(input->_rightController->activeSelf());
}

TEST_F(ControllerLayer, ThePhoneHeadsetsControllerReportsConnectedBeforeAnyInputAndHasNoBackButton) {
    GameObject* laserObject = LaserObject("Laser");
    auto* laser = laserObject->GetComponentInChildren<engine::sdk::LaserPointer>(true);
    laser->reticle = &GameObject::Create("LaserReticle")->transform();
    laser->reticle->SetPosition(engine::Vector3(0.5f, 1.0f, 2.0f));
    auto* input = GameObject::Create("Input")->AddComponent<Tolvane::DaydreamControllerInput>();
    input->_controllerLaser = laserObject;
    input->_controllerVisuals = GameObject::Create("Model");
    // No event has been scripted yet, so Connected has to be true without one.
    Step();
    EXPECT_TRUE(input->Connected());
    EXPECT_EQ(input->ReticlePosition(), engine::Vector3(0.5f, 1.0f, 2.0f));
    // Click, Back and the touch arrive in the same frame. Since the click and the touch are
    // reported, the false back button values cannot be blamed on events that failed to arrive.
    script->ControllerButtonDown(Next(), ControllerSlot::Headset, engine::ControllerButton::Click);
    script->ControllerButtonDown(Next(), ControllerSlot::Headset, engine::ControllerButton::Back);
    script->ControllerTouch(Next(), ControllerSlot::Headset, engine::Vector2(0.5f, -0.5f));
    Step();
    EXPECT_TRUE(input->PrimaryButtonDown());
    EXPECT_TRUE(input->State().PrimaryButtonState);
    EXPECT_FALSE(input->State().BackButtonDown);
    EXPECT_FALSE(input->State().BackButtonState);
    EXPECT_TRUE(input->TouchDown());
    EXPECT_EQ(input->TouchPositions(), engine::Vector2(0.5f, -0.5f));
    input->SetVisible(false);
    EXPECT_FALSE(input->Visible());
    EXPECT_FALSE(laserObject->activeSelf());
    EXPECT_FALSE(input->_controllerVisuals->activeSelf());
}

TEST_F(ControllerLayer, TheTrackingClassesNameTheEyesAndTheHand) {
    // The builder assigns the camera and controller fields on the root, so the instance made from
    // this template comes with both already wired.
    engine::Resources::Register("Tests/DaydreamTracking", [](GameObject& root) {
        auto* tracking = root.AddComponent<Tolvane::DaydreamTracking>();
        tracking->_xrCamera = GameObject::Create("Camera", &root.transform())->AddComponent<engine::Camera>();
        tracking->_controller =
            GameObject::Create("Controller", &root.transform())->AddComponent<engine::sdk::TrackedControllerNode>();
    });
    auto* daydream = engine::Instantiate<Tolvane::DaydreamTracking>(*engine::Resources::Load("Tests/DaydreamTracking"));
    // Registration is global by name, so the entry is removed as soon as the instance exists and
    // before the assertion that can end the test early.
    engine::Resources::Unregister("Tests/DaydreamTracking");
    ASSERT_NE(daydream, nullptr);
    EXPECT_EQ(daydream->EyesTransform(), &daydream->_xrCamera->transform());
    EXPECT_EQ(daydream->HandTransform(), &daydream->_controller->transform());

    // No field links the two components here: GearVRTracking has to find the CameraRig one level
    // below its own object and take its anchors from it.
    GameObject* gearRig = GameObject::Create("GearRig");
    auto* cameraRig = GameObject::Create("CameraRig", &gearRig->transform())->AddComponent<engine::sdk::CameraRig>();
    auto* gear = gearRig->AddComponent<Tolvane::GearVRTracking>();
    EXPECT_EQ(gear->EyesTransform(), cameraRig->centerEyeAnchor());
    EXPECT_EQ(gear->HandTransform(), cameraRig->rightHandAnchor());
    // The neutral base class has no eyes or hand to offer and returns null for both, so callers
    // that may hold one must check for null.
    auto* neutral = GameObject::Create("Neutral")->AddComponent<Tolvane::XRMobileTracking>();
    EXPECT_EQ(neutral->HandTransform(), nullptr);
    EXPECT_EQ(neutral->EyesTransform(), nullptr);
}

}  // namespace
