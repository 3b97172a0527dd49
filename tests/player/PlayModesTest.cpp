/*
 * Drives the view-mode switcher, the touch camera and the controls hint in a small scripted world
 * and checks the state they leave behind. The fixture wires the components together for each test;
 * a test then starts a routine or queues touches for coming frame numbers, steps the world and
 * reads the components back. Touches have to be queued before the step that runs their frame. Both
 * camera drivers start switched on and share one camera, so the tests of touch look first switch
 * the magic window off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/VRPointerInputModule.h"
#include "engine/xr/XRSettings.h"
#include "player/JoystickCanvas.h"
#include "player/MagicWindow.h"
#include "player/PlaymodeController.h"
#include "player/TouchCamera.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kFrame = 0.02f;
const engine::Vector3 kEyes(0.0f, 1.6f, 0.0f);

// A camera at eye height with both mode drivers, the interface's two modules and the switcher,
// initialised as the hub initialises it; every driver and module starts switched on.
class PlayModes : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the world exists when the objects are
    // created and the script exists when it becomes the input source. Initialize comes last
    // because it takes the pointers filled in above it.
    PlayModes() {
        engine::Input::SetSource(script);
        GameObject* events = GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        pointerModule = events->AddComponent<engine::VRPointerInputModule>();
        touchModule = events->AddComponent<engine::StandaloneInputModule>();
        GameObject* head = GameObject::Create("PlayerCamera");
        head->transform().SetLocalPosition(kEyes);
        camera = head->AddComponent<engine::Camera>();
        window = head->AddComponent<MagicWindow>();
        window->_camera = camera;
        look = head->AddComponent<TouchCamera>();
        look->_camera = camera;
        modes = GameObject::Create("Modes")->AddComponent<PlaymodeController>();
        modes->Initialize(pointerModule, touchModule, window, look, camera);
    }

    void Step(float seconds = kFrame) { world.Step(seconds); }
    // Scripted input is addressed by absolute frame number. Repeated calls return the same number
    // until a step has run, so a later event needs its own offset, such as Next() + 1.
    static std::uint64_t Next() { return engine::Time::frameCount() + 1; }

    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
    engine::VRPointerInputModule* pointerModule = nullptr;
    engine::StandaloneInputModule* touchModule = nullptr;
    engine::Camera* camera = nullptr;
    MagicWindow* window = nullptr;
    TouchCamera* look = nullptr;
    PlaymodeController* modes = nullptr;
};

// What the switcher has set, as one line: device, stereo, magic window, touch look, live module.
struct Snapshot {
    // The field order matters: Now() and the expected rows fill this struct by position, and two
    // swapped bools would still compile.
    std::string device;
    bool stereo;
    bool window;
    bool touchLook;
    bool touchModule;
    bool pointerModule;
    // The defaulted comparison takes in a newly added field by itself; the printing below has to
    // be extended by hand.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
    // GoogleTest uses this operator to print both snapshots when an expectation fails.
    friend std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
        return out << "device '" << s.device << "' stereo " << s.stereo << " window " << s.window << " look "
                   << s.touchLook << " touch " << s.touchModule << " pointer " << s.pointerModule;
    }
};

enum class Mode { Mobile, MagicWindow, Cardboard };

// The parameter rows are built before any fixture exists, so they can only name a mode; the
// routine itself is made here, once the test has a controller.
engine::Routine RoutineOf(PlaymodeController& modes, Mode mode) {
    switch (mode) {
        case Mode::Mobile: return modes.MobileRoutine();
        case Mode::MagicWindow: return modes.MagicWindowRoutine();
        case Mode::Cardboard: return modes.CardboardRoutine();
    }
    // Reached only for a value outside the enumerators; it keeps every path returning a routine.
    return modes.MobileRoutine();
}

struct RoutineCase {
    const char* name;
    Mode mode;
    // Right after the start, then after each of the next three frames.
    std::vector<Snapshot> frames;
};

class ModeRoutine : public PlayModes, public ::testing::WithParamInterface<RoutineCase> {
protected:
    Snapshot Now() const {
        // The touch module comes before the pointer module here, as in Snapshot, although the
        // fixture declares them the other way round.
        return {engine::XRSettings::loadedDeviceName(), engine::XRSettings::enabled(), window->enabled(),
                look->enabled(), touchModule->enabled(), pointerModule->enabled()};
    }
};

TEST_P(ModeRoutine, SwitchesOneStepAFrame) {
    const RoutineCase& c = GetParam();
    // Stereo is switched on and the camera turned away first, so that the expected stereo-off
    // first row and the final pose can only come from the routine.
    engine::XRSettings::SetEnabled(true);
    camera->transform().SetLocalRotation(engine::Quat::Euler(10.0f, 30.0f, 0.0f));
    modes->StartCoroutine(RoutineOf(*modes, c.mode));
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        // Row 0 is compared without a step, which pins down what the routine does inside
        // StartCoroutine, up to its first wait. A row of index n is compared after n steps.
        if (frame > 0) Step();
        EXPECT_EQ(Now(), c.frames[frame]) << "frame " << frame;
    }
    // Each routine puts the camera back at eye height, looking ahead.
    EXPECT_EQ(camera->transform().localPosition(), kEyes);
    // The rotation is compared by angle with a small tolerance, as quaternion arithmetic seldom
    // gives the identity exactly.
    EXPECT_LT(engine::Quat::Angle(camera->transform().localRotation(), engine::Quat::Identity), 1e-3f);
}

// The columns are device, stereo, magic window, touch look, touch module and pointer module. In
// the Cardboard rows stereo is off at the start, comes on together with the device one frame
// later, and the touch module goes off only in the frame after that. MagicWindow gets the same
// device but keeps stereo off. The last row of Mobile and of Cardboard repeats the one before, to
// show that the state has settled.
INSTANTIATE_TEST_SUITE_P(
    PlayModes, ModeRoutine,
    ::testing::Values(
        RoutineCase{"Mobile",
                    Mode::Mobile,
                    {{"", false, true, true, true, true},
                     {"", false, false, true, true, false},
                     {"", false, false, true, true, false}}},
        RoutineCase{"MagicWindow",
                    Mode::MagicWindow,
                    {{"", false, true, true, true, true},
                     {"", false, true, false, true, false},
                     {"cardboard", false, true, false, true, false}}},
        RoutineCase{"Cardboard",
                    Mode::Cardboard,
                    {{"", false, false, false, true, true},
                     {"cardboard", true, false, false, true, true},
                     {"cardboard", true, false, false, false, true},
                     {"cardboard", true, false, false, false, true}}}),
    [](const ::testing::TestParamInfo<RoutineCase>& info) { return std::string(info.param.name); });

TEST_F(PlayModes, TouchInputOnThenOffLeavesOnlyTheVrPointerLive) {
    modes->SetTouchInputEnabled(true);
    modes->SetTouchInputEnabled(false);
    EXPECT_TRUE(pointerModule->enabled());
    EXPECT_FALSE(touchModule->enabled());
}

// Mobile has switched the window off and left touch look on after one step, so the second routine
// has to reverse both. Two steps take it to the last row of its table above.
TEST_F(PlayModes, FromMobileToMagicWindowOnlyTheWindowDrivesTheCamera) {
    modes->StartCoroutine(modes->MobileRoutine());
    Step();
    modes->StartCoroutine(modes->MagicWindowRoutine());
    Step();
    Step();
    EXPECT_TRUE(window->enabled());
    EXPECT_FALSE(look->enabled());
}

// One touch change in a look sequence, at a frame counted from the first.
struct Move {
    enum Kind { Begin, To, End, Cancel } kind;
    int frame;
    int finger;
    // The default lets End and Cancel rows leave out a position, which they do not use.
    Vector2 at{0.0f};
};

struct LookCase {
    const char* name;
    std::vector<Move> moves;
    // Angles are in degrees, and the rows work out at half a degree per pixel: a drag of 40 gives
    // 20. Two moves of 10 give only 5, because the first stays within the dead zone and is not
    // made up later. Dragging up by 400 would give -200 and is held at -85, so looking up is
    // negative pitch.
    float yaw;
    float pitch;
    // The id of the finger that still steers at the end, or -1 for none. That makes -1 unusable as
    // a real finger id, which the last row covers.
    int trackedAtEnd;
};

class TouchLook : public PlayModes, public ::testing::WithParamInterface<LookCase> {
protected:
    // Leaves touch look as the only driver of the shared camera.
    TouchLook() { window->SetEnabled(false); }
};

TEST_P(TouchLook, TurnsTheTargetByTheDragBeyondTheDeadZone) {
    const LookCase& c = GetParam();
    look->Reset();
    const std::uint64_t first = Next();
    int last = 0;
    for (const Move& m : c.moves) {
        const std::uint64_t at = first + m.frame;
        switch (m.kind) {
            case Move::Begin: script->TouchBegin(at, m.finger, m.at); break;
            case Move::To: script->TouchMove(at, m.finger, m.at); break;
            case Move::End: script->TouchEnd(at, m.finger); break;
            case Move::Cancel:
                // A cancelled touch is scripted as a cancel followed by an end one frame later. In
                // the cancel row these fall on frames 1 and 2, so the next finger begins on frame
                // 3.
                script->TouchCancel(at, m.finger);
                script->TouchEnd(at + 1, m.finger);
                break;
        }
        // The extra frame makes room for the end that follows a cancel.
        last = std::max(last, m.frame + 1);
    }
    // The bound is inclusive: a final move at frame 2 gives last = 3 and four steps, for frames 0
    // to 3.
    for (int frame = 0; frame <= last; ++frame) Step();
    EXPECT_FLOAT_EQ(look->yaw(), c.yaw);
    EXPECT_FLOAT_EQ(look->pitch(), c.pitch);
    EXPECT_EQ(look->fingerId(), c.trackedAtEnd);
}

// Screen 1920 wide: x below 960 is the left half.
INSTANTIATE_TEST_SUITE_P(
    PlayModes, TouchLook,
    ::testing::Values(
        LookCase{"TenThenTenMoreAppliesOnlyTheSecondStep",
                 {{Move::Begin, 0, 0, {400, 500}}, {Move::To, 1, 0, {410, 500}}, {Move::To, 2, 0, {420, 500}}},
                 5.0f, 0.0f, 0},
        LookCase{"AFirstMoveOf40AppliesAll40",
                 {{Move::Begin, 0, 0, {400, 500}}, {Move::To, 1, 0, {440, 500}}}, 20.0f, 0.0f, 0},
        LookCase{"DraggingUp400PitchesUpToTheLimit",
                 {{Move::Begin, 0, 0, {400, 100}}, {Move::To, 1, 0, {400, 500}}}, 0.0f, -85.0f, 0},
        LookCase{"DraggingDownLooksDown",
                 {{Move::Begin, 0, 0, {400, 500}}, {Move::To, 1, 0, {400, 460}}}, 0.0f, 20.0f, 0},
        LookCase{"ASecondFingerOnTheLeftDoesNothing",
                 {{Move::Begin, 0, 0, {400, 500}}, {Move::Begin, 1, 1, {300, 500}}, {Move::To, 2, 1, {500, 500}}},
                 0.0f, 0.0f, 0},
        LookCase{"AFingerOnTheRightNeverTurns",
                 {{Move::Begin, 0, 0, {1500, 500}}, {Move::To, 1, 0, {1700, 500}}}, 0.0f, 0.0f, -1},
        LookCase{"ALiftReleasesTheFinger",
                 {{Move::Begin, 0, 0, {400, 500}}, {Move::To, 1, 0, {440, 500}}, {Move::End, 2, 0}}, 20.0f, 0.0f, -1},
        // Without this a finger that the system took away would hold the camera for good.
        LookCase{"ACancelReleasesTheFingerAsALiftDoes",
                 {{Move::Begin, 0, 0, {400, 500}},
                  {Move::Cancel, 1, 0},
                  {Move::Begin, 3, 1, {300, 500}},
                  {Move::To, 4, 1, {340, 500}}},
                 20.0f, 0.0f, 1},
        LookCase{"AFingerWithoutAnIdIsIgnored",
                 {{Move::Begin, 0, -1, {400, 500}}, {Move::To, 1, -1, {440, 500}}}, 0.0f, 0.0f, -1}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(PlayModes, TheCameraEasesBackAfterAResetEvenWithTheGameFrozen) {
    window->SetEnabled(false);
    script->TouchBegin(Next(), 0, Vector2(400, 500));
    // Both touches are queued before any step, hence the offset. The drag of 60 pixels asks for a
    // yaw of 30 degrees.
    script->TouchMove(Next() + 1, 0, Vector2(460, 500));
    Step();
    Step();
    // The camera follows its target gradually, so it gets 30 more frames to come within a tenth of
    // a degree.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_NEAR(engine::Quat::Angle(camera->transform().localRotation(), engine::Quat::Euler(0, 30, 0)), 0.0f, 0.1f);
    look->Reset();
    engine::Time::SetTimeScale(0.0f);
    Step();
    const float firstStep = engine::Quat::Angle(camera->transform().localRotation(), engine::Quat::Identity);
    // One step closes the fraction kFrame * _slerpSpeed of the remaining angle. With a speed of 5,
    // for example, that is a tenth, leaving 27 of the 30 degrees. Since the time scale is zero,
    // this holds only if the easing runs on unscaled time.
    EXPECT_NEAR(firstStep, 30.0f * (1.0f - kFrame * look->_slerpSpeed), 0.1f);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_LT(engine::Quat::Angle(camera->transform().localRotation(), engine::Quat::Identity), 0.1f);
    // The scale is set through a static call, so it is put back to normal; a failed EXPECT does
    // not leave the test early, so this line still runs.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PlayModes, TheControlsHintRemovesItself4RealSecondsAfterItIsShown) {
    GameObject* hint = GameObject::Create("JoystickCanvas");
    // The object is inactive while the component is added, so the hint is first shown by the later
    // SetActive(true), when game time is already frozen.
    hint->SetActive(false);
    hint->AddComponent<JoystickCanvas>();
    engine::Ref<GameObject> alive = hint;
    engine::Time::SetTimeScale(0.0f);
    hint->SetActive(true);
    // 195 frames of 0.02 s make 3.9 s, just short of the limit; the ten further frames below bring
    // it to 4.1 s.
    for (int i = 0; i < 195; ++i) Step();
    EXPECT_TRUE(alive);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FALSE(alive);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
