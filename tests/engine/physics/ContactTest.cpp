#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "tests/support/TestNames.h"

namespace engine::test {
namespace {

struct ContactCase {
    const char* name;
    // Builds the scene; returns the two objects whose logs are checked.
    std::function<std::pair<GameObject*, GameObject*>()> build;
    int frames;
    std::vector<std::string> firstExpected;
    std::vector<std::string> secondExpected;
};

std::pair<GameObject*, GameObject*> BallOnGround() {
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 1.2f, 0}, 0.5f);
    AddBody(ball);
    return {ball, ground};
}

std::pair<GameObject*, GameObject*> MoverThrough(bool zoneIsTrigger, bool moverIsTrigger) {
    GameObject* zone = Box("zone", {0, 0, 0}, {1, 1, 1}, zoneIsTrigger);
    GameObject* mover = Ball("mover", {-2, 0, 0}, 0.25f, moverIsTrigger);
    AddBody(mover, true);
    mover->AddComponent<Mover>()->velocity = {5, 0, 0};
    return {mover, zone};
}

std::pair<GameObject*, GameObject*> StaticTriggers() {
    GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* b = Box("b", {0.5f, 0, 0}, {1, 1, 1}, true);
    return {a, b};
}

std::pair<GameObject*, GameObject*> DisabledGround() {
    auto [ball, ground] = BallOnGround();
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    return {ball, ground};
}

std::pair<GameObject*, GameObject*> MaskedLayers() {
    auto [ball, ground] = BallOnGround();
    ball->SetLayer(8);
    ground->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    return {ball, ground};
}

class ContactCases : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactCases, ReportsTheExpectedCallbacks) {
    const ContactCase& c = GetParam();
    World world;
    auto [first, second] = c.build();
    auto* firstLog = first->AddComponent<ContactLog>();
    auto* secondLog = second->AddComponent<ContactLog>();
    StepFrames(world, c.frames);
    EXPECT_EQ(firstLog->Distinct(), c.firstExpected);
    EXPECT_EQ(secondLog->Distinct(), c.secondExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactCases,
    ::testing::Values(
        ContactCase{"DynamicBallOnStaticBox", BallOnGround, 40,
                    {"CollisionEnter ground", "CollisionStay ground"},
                    {"CollisionEnter ball", "CollisionStay ball"}},
        ContactCase{"KinematicMoverThroughTrigger", [] { return MoverThrough(true, false); }, 50,
                    {"TriggerEnter zone", "TriggerStay zone", "TriggerExit zone"},
                    {"TriggerEnter mover", "TriggerStay mover", "TriggerExit mover"}},
        ContactCase{"KinematicMoverThroughStaticBox", [] { return MoverThrough(false, false); }, 50,
                    {"CollisionEnter zone", "CollisionStay zone", "CollisionExit zone"},
                    {"CollisionEnter mover", "CollisionStay mover", "CollisionExit mover"}},
        ContactCase{"KinematicTriggerThroughTrigger", [] { return MoverThrough(true, true); }, 50,
                    {"TriggerEnter zone", "TriggerStay zone", "TriggerExit zone"},
                    {"TriggerEnter mover", "TriggerStay mover", "TriggerExit mover"}},
        ContactCase{"StaticTriggerAgainstStaticTrigger", StaticTriggers, 5, {}, {}},
        ContactCase{"DisabledCollider", DisabledGround, 40, {}, {}},
        ContactCase{"LayerMaskedOff", MaskedLayers, 40, {}, {}}),
    test_support::CaseName());

struct EnterCounter : Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Hears through the class it derives from.
struct InheritedEnterCounter : EnterCounter {};

class HiddenEnterCounter : public Component {
public:
    int enters = 0;

private:
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Whether a class hears is told by its type: an override it inherits, or one it keeps private,
// still hears the mover pass through the zone, where nothing else listens.
TEST(Contacts, AnInheritedOrPrivateOverrideHearsItsCallback) {
    World world;
    auto [mover, zone] = MoverThrough(true, false);
    auto* inherited = zone->AddComponent<InheritedEnterCounter>();
    auto* hidden = zone->AddComponent<HiddenEnterCounter>();
    StepFrames(world, 50);
    EXPECT_EQ(inherited->enters, 1);
    EXPECT_EQ(hidden->enters, 1);
}

TEST(Contacts, DisabledOrMaskedGroundLetsTheBallFall) {
    for (auto build : {DisabledGround, MaskedLayers}) {
        World world;
        auto [ball, ground] = build();
        StepFrames(world, 40);
        EXPECT_LT(ball->transform().position().y, -1.0f);
    }
}

TEST(Contacts, CollisionCarriesTheOtherSideAndItsContacts) {
    World world;
    auto [ball, ground] = BallOnGround();
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    StepFrames(world, 40);
    ASSERT_EQ(ballLog->enters.size(), 1u);
    ASSERT_EQ(groundLog->enters.size(), 1u);

    const Collision& onBall = ballLog->enters[0];
    EXPECT_EQ(onBall.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onBall.transform, &ground->transform());
    EXPECT_GT(onBall.relativeVelocity.y, 1.0f);  // the ground rises toward the falling ball
    ASSERT_FALSE(onBall.contacts.empty());
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.5f, 0.05f);

    const Collision& onGround = groundLog->enters[0];
    EXPECT_EQ(onGround.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_EQ(onGround.gameObject, ball);
    EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
    ASSERT_FALSE(onGround.contacts.empty());
    EXPECT_NEAR(onGround.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST(Contacts, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    World world;
    Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* root = GameObject::Create("root");
    root->transform().SetPosition({0, 1.5f, 0});
    GameObject* child = Ball("child", {0, 1.5f, 0}, 0.5f);
    child->transform().SetParent(&root->transform());
    child->transform().SetLocalPosition({0, -0.3f, 0});
    AddBody(root);
    auto* rootLog = root->AddComponent<ContactLog>();
    auto* childLog = child->AddComponent<ContactLog>();
    StepFrames(world, 40);
    EXPECT_EQ(rootLog->Count("CollisionEnter ground"), 1);
    EXPECT_EQ(childLog->Count("CollisionEnter ground"), 1);
    EXPECT_NEAR(child->transform().position().y, 1.0f, 0.05f);  // resting on the ground's top
}

// Nobody hears the ball resting on the ground until a log joins it: the log hears the contact go
// on, and end when the ground goes; back on the ground, it hears it begin with its points.
TEST(Contacts, ABehaviourAddedDuringAnUnheardContactHearsItGoOn) {
    World world;
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 1.2f, 0}, 0.5f);
    AddBody(ball);
    StepFrames(world, 40);
    auto* log = ball->AddComponent<ContactLog>();
    StepFrames(world, 2);
    EXPECT_EQ(log->Count("CollisionEnter ground"), 0);
    EXPECT_EQ(log->Count("CollisionStay ground"), 2);
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    StepFrames(world, 1);
    EXPECT_EQ(log->Count("CollisionExit ground"), 1);
    ground->GetComponent<BoxCollider>()->SetEnabled(true);
    StepFrames(world, 20);
    ASSERT_EQ(log->enters.size(), 1u);
    EXPECT_FALSE(log->enters[0].contacts.empty());
}

// On hearing its ball's contact go on, gives another object a log.
struct GivesALog : Component {
    GameObject* target = nullptr;
    ContactLog* given = nullptr;
    void OnCollisionStay(const Collision&) override {
        if (!given) given = target->AddComponent<ContactLog>();
    }
};

// A log that a callback gives to a ball whose contact nobody heard when the step collected it
// hears that contact in the same step: its pair comes later in the delivery.
TEST(Contacts, ABehaviourAddedByACallbackHearsALaterPairOfTheSameStep) {
    World world;
    Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* first = Ball("first", {-2, 1.2f, 0}, 0.5f);
    AddBody(first);
    GameObject* second = Ball("second", {2, 1.2f, 0}, 0.5f);
    AddBody(second)->SetSleepThreshold(0.0f);  // awake, so its pair is delivered each step
    StepFrames(world, 40);
    auto* giver = first->AddComponent<GivesALog>();
    giver->target = second;
    StepFrames(world, 1);
    ASSERT_NE(giver->given, nullptr);
    EXPECT_EQ(giver->given->Count("CollisionStay ground"), 1);
}

TEST(Contacts, SwitchingAColliderOffReportsExitOnceAndNothingMore) {
    World world;
    auto [ball, ground] = BallOnGround();
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    StepFrames(world, 40);
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    ballLog->events.clear();
    groundLog->events.clear();
    StepFrames(world, 20);
    EXPECT_EQ(ballLog->events, std::vector<std::string>{"CollisionExit ground"});
    EXPECT_EQ(groundLog->events, std::vector<std::string>{"CollisionExit ball"});
}

// Destroys its own object (and so its collider) on its first contact; counts outside itself
// because the object is freed at the end of that frame.
struct SelfDestroyer : Component {
    int* calls = nullptr;
    void OnCollisionEnter(const Collision&) override {
        ++*calls;
        Destroy(&gameObject());
    }
};

struct CallCounter : Component {
    int* calls = nullptr;
    void OnCollisionEnter(const Collision&) override { ++*calls; }
};

// The ground destroys itself on its first contact, which it makes with three balls in one step:
// the step's callbacks all arrive, on both sides of each pair, and then the ground is gone.
TEST(Contacts, DestroyingAnObjectInACallbackWaitsForTheStepsCallbacks) {
    World world;
    int destroyerCalls = 0;
    int laterCalls = 0;
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    ground->AddComponent<SelfDestroyer>()->calls = &destroyerCalls;
    ground->AddComponent<CallCounter>()->calls = &laterCalls;
    std::vector<ContactLog*> ballLogs;
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = Ball("ball" + std::to_string(i), {i * 2.0f - 2.0f, 1.2f, 0}, 0.5f);
        AddBody(ball);
        ballLogs.push_back(ball->AddComponent<ContactLog>());
    }
    Ref<GameObject> groundRef = ground;
    StepFrames(world, 60);
    EXPECT_FALSE(groundRef);
    EXPECT_EQ(destroyerCalls, 3);
    EXPECT_EQ(laterCalls, 3);
    for (ContactLog* log : ballLogs) {
        EXPECT_EQ(log->events, std::vector<std::string>{"CollisionEnter ground"});
        EXPECT_LT(log->transform().position().y, 0.0f);  // the ground is gone; the balls fall on
    }
}

// Destroys its object on its first trigger contact.
struct TriggerSelfDestroyer : Component {
    int* calls = nullptr;
    void OnTriggerEnter(Collider&) override {
        ++*calls;
        Destroy(&gameObject());
    }
};

// A mover that destroys itself on entering a zone made of two triggers: both triggers and the
// mover hear the step's two entries; in the frame's next step, before the mover is freed,
// nobody hears it again.
TEST(Contacts, AnObjectDestroyedInAStepHearsNothingInTheFramesLaterSteps) {
    World world;
    GameObject* left = Box("left", {0, 0, -0.3f}, {1, 1, 0.5f}, true);
    GameObject* right = Box("right", {0, 0, 0.3f}, {1, 1, 0.5f}, true);
    auto* leftLog = left->AddComponent<ContactLog>();
    auto* rightLog = right->AddComponent<ContactLog>();
    GameObject* mover = Ball("mover", {-1.2f, 0, 0}, 0.25f);
    AddBody(mover, true);
    mover->AddComponent<Mover>()->velocity = {10, 0, 0};
    int moverCalls = 0;
    mover->AddComponent<TriggerSelfDestroyer>()->calls = &moverCalls;
    Ref<GameObject> moverRef = mover;
    while (moverRef && world.clock().frameCount < 50) world.Step(2 * kFrame);
    EXPECT_FALSE(moverRef);
    EXPECT_EQ(leftLog->events, std::vector<std::string>{"TriggerEnter mover"});
    EXPECT_EQ(rightLog->events, std::vector<std::string>{"TriggerEnter mover"});
    EXPECT_EQ(moverCalls, 2);
}

}  // namespace
}  // namespace engine::test
