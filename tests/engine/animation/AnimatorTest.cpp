/*
 * Checks the animator by stepping a world in frames of a sixteenth of a second and counting when
 * states change and events arrive. A small controller with an idle, a throw and a walk clip drives
 * most tests, and components on the same object receive the clip events and the IK callback.
 * Triggers, clip time, events and IK are worked on inside World::Step, so a test sets its inputs,
 * steps, and then reads the state. Further tests cover the search for bones by name and which
 * animators a frame advances while others are switched, created or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/TestNames.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 16.0f;  // exact in binary, so event frames are exact

// Idle and Walk loop; Throw runs once for 1 s and then goes to Idle. Events carry the clip time at
// which they fire: 0.5 s for ThrowEvent, 0.25 s for Step. A new animator starts in Idle.
std::shared_ptr<const AnimatorController> EnemyController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {
        {"Idle", {"Idle", 2.0f, true, {}}, 1.0f, ""},
        {"Throw", {"Throw", 1.0f, false, {{0.5f, "ThrowEvent"}}}, 1.0f, "Idle"},
        {"Walk", {"Walk", 0.5f, true, {{0.25f, "Step"}}}, 1.0f, ""},
    };
    // Each entry gives the source state, the target state and the trigger, in that order: Run
    // leads from Idle to Walk.
    controller->transitions = {{"", "Throw", "Throw"}, {"Idle", "Walk", "Run"}};
    return controller;
}

// Receives the animation events and records when they came, in game time.
class Thrower : public Component {
public:
    std::vector<float> throws;
    int steps = 0;
    void Awake() override {
        Expose("ThrowEvent", [this] { throws.push_back(Time::time()); });
        Expose("Step", [this] { ++steps; });
    }
};

// The members are initialised in the order they are declared, so the object must stay above the
// components added to it. Constructing a Rig creates a game object, so tests declare their World
// first.
struct Rig {
    GameObject* object = GameObject::Create("enemy");
    Animator* animator = object->AddComponent<Animator>();
    Thrower* thrower = object->AddComponent<Thrower>();
    Rig() { animator->SetController(EnemyController()); }
};

// Returns the number of the frame, counted from 1, in which the first throw arrived, or -1 after
// the limit. Earlier throws are not cleared, so it only measures something on a thrower that has
// not thrown yet.
int FramesUntilThrow(World& world, Rig& rig, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        world.Step(kFrame);
        if (!rig.thrower->throws.empty()) return frame;
    }
    return -1;
}

struct EventTiming {
    const char* name;
    float timeScale;
    float speed;
    // The event's 0.5 s divided by the clip time gained per frame, which is 1/16 s times both
    // factors. For slow_and_fast that is 0.5 / (0.0625 * 0.25 * 2) = 16.
    int framesUntilEvent;
};

class AnimatorEventTiming : public ::testing::TestWithParam<EventTiming> {};

TEST_P(AnimatorEventTiming, TriggerEntersTheStateAndTheEventFiresAtTheClipsTime) {
    const EventTiming& c = GetParam();
    World world;
    Rig rig;
    Time::SetTimeScale(c.timeScale);
    rig.animator->SetSpeed(c.speed);
    rig.animator->SetTrigger("Throw");
    // One step both takes the trigger and begins to play the new state, so this frame already
    // counts towards the event's time.
    world.Step(kFrame);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Throw")) << c.name;
    EXPECT_FALSE(rig.animator->IsTriggerSet("Throw")) << c.name;
    // The added 1 is the step taken above, before the counting began.
    EXPECT_EQ(FramesUntilThrow(world, rig, 100) + 1, c.framesUntilEvent) << c.name;
    // The clip has passed its event once, so a second entry would mean that the event was repeated
    // in a later frame.
    EXPECT_EQ(rig.thrower->throws.size(), 1u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorEventTiming,
                         ::testing::Values(EventTiming{"normal", 1.0f, 1.0f, 8}, EventTiming{"slow_motion", 0.5f, 1.0f, 16},
                                           EventTiming{"double_speed", 1.0f, 2.0f, 4},
                                           EventTiming{"slow_and_fast", 0.25f, 2.0f, 16}),
                         test_support::CaseName());

TEST(Animator, FrozenTimeKeepsTheTriggerPendingUntilTimeRuns) {
    World world;
    Rig rig;
    Time::SetTimeScale(0.0f);
    rig.animator->SetTrigger("Throw");
    // With no time passing the trigger is not even consumed: the state stays Idle for all 50
    // frames and the trigger is still set afterwards.
    EXPECT_EQ(FramesUntilThrow(world, rig, 50), -1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(rig.animator->IsTriggerSet("Throw"));
    Time::SetTimeScale(1.0f);
    // The frozen frames left no trace, so the event comes after the same 8 frames as in a game
    // that never stopped.
    EXPECT_EQ(FramesUntilThrow(world, rig, 50), 8);
}

TEST(Animator, UnscaledAnimatorRunsWhileTheGameIsFrozen) {
    World world;
    Rig rig;
    rig.animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0.0f);
    rig.animator->SetTrigger("Throw");
    // The same 8 frames as at normal speed, because this animator follows real time and the zero
    // time scale does not reach it.
    EXPECT_EQ(FramesUntilThrow(world, rig, 50), 8);
}

TEST(Animator, FinishedClipMovesToItsExitStateAndLoopsFireEveryCycle) {
    World world;
    Rig rig;
    rig.animator->SetTrigger("Throw");
    for (int frame = 0; frame < 17; ++frame) world.Step(kFrame);  // 1 s of throw, then on
    const AnimatorStateInfo idle = rig.animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(idle.IsName("Idle"));
    // Sixteen frames use up the throw, so the seventeenth is the first spent in Idle: 1/16 s of a
    // 2 s clip is 1/32.
    EXPECT_NEAR(idle.normalizedTime, kFrame / 2.0f, 1e-6f);
    rig.animator->SetTrigger("Run");
    for (int frame = 0; frame < 32; ++frame) world.Step(kFrame);  // 2 s of a 0.5 s loop
    EXPECT_EQ(rig.thrower->steps, 4);
    // Normalised time keeps counting whole cycles for a looping clip instead of wrapping to 0: 2 s
    // / 0.5 s = 4.
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 4.0f, 1e-5f);
}

TEST(Animator, TriggerWithoutATransitionFromTheStateWaits) {
    World world;
    Rig rig;
    // Play enters the state directly, without a trigger or a transition.
    rig.animator->Play("Walk");
    rig.animator->SetTrigger("Run");  // only Idle leaves on "Run"
    world.Step(kFrame);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
    EXPECT_TRUE(rig.animator->IsTriggerSet("Run"));
    rig.animator->ResetTrigger("Run");
    EXPECT_FALSE(rig.animator->IsTriggerSet("Run"));
}

// Setting a set trigger again, or resetting one twice, must not upset which triggers still wait.
TEST(Animator, RepeatedSetsAndResetsLeaveEachTriggerSetOrNot) {
    World world;
    Rig rig;
    rig.animator->SetTrigger("Throw");
    rig.animator->SetTrigger("Throw");
    // One step uses up the trigger however often it was set. If the second call had queued
    // another, the step after Play("Idle") would enter Throw again.
    world.Step(kFrame);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Throw"));
    rig.animator->Play("Idle");
    world.Step(kFrame);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    rig.animator->SetTrigger("Run");
    rig.animator->ResetTrigger("Run");
    rig.animator->ResetTrigger("Run");
    // Resetting a name that was never set must leave the other triggers alone; setting Run below
    // still leads to Walk.
    rig.animator->ResetTrigger("Never set");
    world.Step(kFrame);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    rig.animator->SetTrigger("Run");
    world.Step(kFrame);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
}

TEST(Animator, ParametersReadBackAndUnknownOnesReadAsZero) {
    World world;
    Rig rig;
    rig.animator->SetFloat("Blend", 0.75f);
    rig.animator->SetBool("Aiming", true);
    rig.animator->SetInteger("Variant", 3);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Blend"), 0.75f);
    EXPECT_TRUE(rig.animator->GetBool("Aiming"));
    EXPECT_EQ(rig.animator->GetInteger("Variant"), 3);
    // This name was never set, and reading it gives zero instead of failing.
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("AimAmount"), 0.0f);
}

TEST(Animator, EventWithoutReceiverAndUnknownStateAreReported) {
    World world;
    test::LogCapture log;
    GameObject* object = GameObject::Create("bare");
    auto* animator = object->AddComponent<Animator>();
    // This object has no component that exposes ThrowEvent, unlike the one in a Rig.
    animator->SetController(EnemyController());
    animator->Play("Nowhere");
    animator->Play("Throw");
    // Ten frames pass the event at frame 8 but stop before the clip ends at frame 16, so it comes
    // up once.
    for (int frame = 0; frame < 10; ++frame) world.Step(kFrame);
    int errors = 0, warnings = 0;
    for (const LogMessage& message : log.messages()) {
        errors += message.type == LogType::Error;
        warnings += message.type == LogType::Warning;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(warnings, 1);
}

// Looks at a target and reaches for it, as characters do in their IK callback.
class Reacher : public Component {
public:
    Vector3 target{0, 1, 10};
    float weight = 1.0f;
    int passes = 0;
    // Sets its goals anew in each pass, and counts the passes so that the test can tell the
    // callback ran once per frame.
    void OnAnimatorIK(int layer) override {
        EXPECT_EQ(layer, 0);
        ++passes;
        Animator* animator = GetComponent<Animator>();
        animator->SetLookAtPosition(target);
        animator->SetLookAtWeight(weight, 0.25f, 1.0f, 1.0f);
        animator->SetIKPosition(AvatarIKGoal::RightHand, target);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
    }
};

struct IKCase {
    const char* name;
    float weight;
};

class AnimatorIK : public ::testing::TestWithParam<IKCase> {};

TEST_P(AnimatorIK, GoalsMoveTheBonesByTheirWeightWithoutDrifting) {
    const IKCase& c = GetParam();
    World world;
    Rig rig;
    // The bones' names carry a rig prefix or a side suffix, so the lookups below also test how
    // names are matched to bones.
    GameObject* head = GameObject::Create("mixamorig:Head", &rig.object->transform());
    head->transform().SetLocalPosition({0, 1, 0});
    GameObject* hand = GameObject::Create("Hand_R", &rig.object->transform());
    hand->transform().SetLocalPosition({0.5f, 1, 0});
    head->transform().SetRotation(Quat::Euler(0, 90, 0));  // looking along +x, the target is along +z
    auto* reacher = rig.object->AddComponent<Reacher>();
    reacher->weight = c.weight;
    ASSERT_EQ(rig.animator->GetBoneTransform(HumanBodyBones::Head), &head->transform());
    ASSERT_EQ(rig.animator->GetBoneTransform(HumanBodyBones::RightHand), &hand->transform());
    // Three frames, because drift needs repetition to show. If a pass started from the last one's
    // result, the half case would turn the head from 90 to 45, then 22.5, then 11.25 degrees.
    for (int frame = 0; frame < 3; ++frame) world.Step(kFrame);
    EXPECT_EQ(reacher->passes, 3);
    // The head starts a quarter turn away from the target, and the weight closes that share of it:
    // 0 degrees left at full, 45 at half, 90 when off.
    EXPECT_NEAR(Vec3::Angle(head->transform().forward(), Vec3::forward), 90.0f * (1.0f - c.weight), 0.5f) << c.name;
    // The rig stands at the origin, so the hand's local position is also its world position. At
    // half weight it ends at (0.25, 1, 5).
    const Vector3 expectedHand = Vec3::Lerp({0.5f, 1, 0}, reacher->target, c.weight);
    EXPECT_NEAR(Vec3::Distance(hand->transform().position(), expectedHand), 0.0f, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorIK,
                         ::testing::Values(IKCase{"full", 1.0f}, IKCase{"half", 0.5f}, IKCase{"off", 0.0f}),
                         test_support::CaseName());

TEST(Animator, BoneMapWinsOverNamesAndMissingBonesAreNull) {
    World world;
    Rig rig;
    GameObject* head = GameObject::Create("head", &rig.object->transform());
    GameObject* skull = GameObject::Create("skull", &head->transform());
    EXPECT_EQ(rig.animator->GetBoneTransform(HumanBodyBones::LeftFoot), nullptr);
    // A search by name could find the object called head, so getting the skull back shows that the
    // explicit mapping comes first.
    rig.animator->SetBoneTransform(HumanBodyBones::Head, &skull->transform());
    EXPECT_EQ(rig.animator->GetBoneTransform(HumanBodyBones::Head), &skull->transform());
}

// Answers, misses included, are kept; every change that could alter one is seen.
TEST(Animator, BoneSearchFollowsNodesAddedRenamedMovedAndDestroyed) {
    World world;
    Rig rig;
    Transform& root = rig.object->transform();
    const auto head = [&] { return rig.animator->GetBoneTransform(HumanBodyBones::Head); };
    EXPECT_EQ(head(), nullptr);
    // Asked twice so that the second answer may come from the kept miss; the nodes created next
    // must still be found.
    EXPECT_EQ(head(), nullptr);
    GameObject* neck = GameObject::Create("Neck", &root);
    GameObject* node = GameObject::Create("Rig:Head", &neck->transform());
    EXPECT_EQ(head(), &node->transform());
    node->SetName("Hat");
    EXPECT_EQ(head(), nullptr);
    node->SetName("Head");
    EXPECT_EQ(head(), &node->transform());
    // The node lives on but is no longer below the animator's object, so it stops being an answer.
    node->transform().SetParent(nullptr);
    EXPECT_EQ(head(), nullptr);
    node->transform().SetParent(&root);
    GameObject* first = GameObject::Create("head", &root);
    // Two nodes now match, and the one met first in sibling order wins. It was created last, so
    // moving it to the front is what makes it the answer.
    first->transform().SetAsFirstSibling();
    EXPECT_EQ(head(), &first->transform());
    Destroy(first);
    // The destroyed node is gone only once the frame has run, so the step comes before the next
    // search.
    world.Step(kFrame);
    EXPECT_EQ(head(), &node->transform());
}

// Switches another animator on or off at each Step event of its own object's clip.
class Switch : public Component {
public:
    // Read when the event arrives, not in Awake, so it can be set after the component was added
    // but must be set before the first Step event.
    Animator* target = nullptr;
    void Awake() override {
        Expose("Step", [this] { target->SetEnabled(!target->enabled()); });
    }
};

// The frames each animator has advanced, read from its Idle clip (2 s, looping).
int FramesRun(const Rig& rig) {
    return static_cast<int>(std::lround(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime * 2.0f / kFrame));
}

// Enabling, disabling, deactivating, creating and destroying animators between frames, and
// switching one off from another's event in the middle of the frame's pass.
TEST(Animator, AFrameAdvancesTheAnimatorsEnabledOnActiveObjectsAsItMeetsThem) {
    World world;
    // The order of creation matters: the walker must be advanced before the other two for its
    // event to act on them within the same frame.
    Rig walker, a, b;
    walker.animator->Play("Walk");  // its Step event comes at 0.25 s, in the fourth frame
    auto* toggle = walker.object->AddComponent<Switch>();
    toggle->target = a.animator;
    world.Step(kFrame);
    b.animator->SetEnabled(false);
    world.Step(kFrame);
    b.animator->SetEnabled(true);
    // Created between two frames, it joins the next one, so it has run 1 frame where the first
    // animators have run 3.
    Rig late;
    world.Step(kFrame);
    EXPECT_EQ(FramesRun(a), 3);
    EXPECT_EQ(FramesRun(b), 2);
    EXPECT_EQ(FramesRun(late), 1);
    world.Step(kFrame);  // the walker's event switches `a` off before the pass reaches it
    EXPECT_EQ(FramesRun(a), 3);
    EXPECT_EQ(FramesRun(b), 3);
    late.object->SetActive(false);
    // Both the disabled and the inactive animator stand still here, and each keeps the time it had
    // reached.
    world.Step(kFrame);
    EXPECT_EQ(FramesRun(a), 3);
    EXPECT_EQ(FramesRun(late), 2);
    a.animator->SetEnabled(true);
    late.object->SetActive(true);
    Destroy(b.object);
    world.Step(kFrame);
    world.Step(kFrame);
    // Three frames before the switch and two after it. The walker's next Step event is due only in
    // frame 12, so nothing switches it off again.
    EXPECT_EQ(FramesRun(a), 5);
    EXPECT_EQ(FramesRun(late), 4);
}

}  // namespace
}  // namespace engine
