/*
 * Runs the player rig through scripted presses and checks when a click throws a ball, when it
 * counts as a shot, how long a throw blocks the next one, and how the single-button hold and the
 * checkpoint move behave. Most tests load a level through the shared rig fixture, queue a click
 * for the next frame and then run enough frames for its effect to show. The hold rule is tested
 * apart from that, on a bare rig whose overridden hooks record what the rule asks for.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/VRGraphicRaycaster.h"
#include "engine/ui/VRPointer.h"
#include "engine/ui/VRPointerInputModule.h"
#include "tests/player/RigFixture.h"
#include "tests/support/TestNames.h"

namespace rigtest {
namespace {

// A pointer that never presses, looking along +z from the origin.
struct IdlePointer : engine::VRPointer {
    // With no press ever reported, the panel is only hovered, so a blocked throw is due to the
    // hover alone.
    bool TriggerDown() const override { return false; }
    bool TriggerUp() const override { return false; }
};

// An event system whose pointer rests on an interface panel.
void PointerOverPanel() {
    engine::GameObject* system = engine::GameObject::Create("EventSystem");
    system->AddComponent<engine::EventSystem>();
    system->AddComponent<engine::VRPointerInputModule>();
    engine::VRPointerInputModule::SetPointer(engine::GameObject::Create("Pointer")->AddComponent<IdlePointer>());
    engine::GameObject* canvasObject = engine::GameObject::Create("Panel");
    // The pointer's ray runs along +z from the origin and meets the panel's plane at z = 2. The
    // image is 2 units wide and centred there, so the ray hits its middle.
    canvasObject->transform().SetPosition(engine::Vector3(0.0f, 0.0f, 2.0f));
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->rectTransform().SetSizeDelta(engine::Vector2(4.0f));
    canvasObject->AddComponent<engine::VRGraphicRaycaster>();
    engine::GameObject* image = engine::GameObject::Create("Image", &canvasObject->transform());
    image->AddComponent<engine::Image>()->rectTransform().SetSizeDelta(engine::Vector2(2.0f));
}

struct GateCase {
    const char* name;
    // Applied after Play(), which itself sets the game state to Game and would overwrite an
    // earlier change.
    std::function<void(Game&)> set;
    // Balls and shots are expected separately because the two counts can differ, as in the
    // GameOver row.
    int balls;
    int shots;
};

class ActionGate : public RigTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ActionGate, DecidesWhetherAClickThrowsAndCountsAShot) {
    const GateCase& c = GetParam();
    Play();
    c.set(*game);
    // A frame passes between the change and the click, so that a panel just built can come under
    // the pointer before the press arrives.
    Frames(1);
    Click();
    // Five frames, enough for the press and the short wind-up before a ball appears.
    Seconds(0.1f);
    EXPECT_EQ(Balls(), c.balls);
    EXPECT_EQ(Shots(), c.shots);
}

INSTANTIATE_TEST_SUITE_P(
    Rig, ActionGate,
    ::testing::Values(GateCase{"Open", [](Game&) {}, 1, 1},
                      GateCase{"PopupOpen", [](Game& g) { g.isLookingAtPopup = true; }, 0, 0},
                      GateCase{"PreMenu", [](Game& g) { g.gameState = GameState::PreMenu; }, 0, 0},
                      GateCase{"Menu", [](Game& g) { g.gameState = GameState::Menu; }, 0, 0},
                      GateCase{"FiringDeactivated", [](Game& g) { g.deactivateFiring = true; }, 0, 0},
                      GateCase{"PointerOverInterface", [](Game&) { PointerOverPanel(); }, 0, 0},
                      // The gate passes after the game is over: the ball flies, no shot counts.
                      GateCase{"GameOver", [](Game& g) { g.gameState = GameState::GameOver; }, 1, 0}),
    test_support::CaseName());

using ThrowLockout = RigTest;

// In frames of 0.02 s, the first press falls on frame 1 and the second on frame 16. The second
// adds a shot but no ball, and it does not prolong the lockout either: the throw is over by frame
// 25, and the third press throws again.
TEST_F(ThrowLockout, APressWithinTheThrowCountsAShotAndThrowsNothing) {
    Play();
    Click();
    Seconds(0.3f);
    Click();
    Seconds(0.1f);
    EXPECT_EQ(Balls(), 1);
    EXPECT_EQ(Shots(), 2);
    EXPECT_TRUE(Rig().isThrowing());
    Seconds(0.1f);  // 0.5 s after the first press
    EXPECT_FALSE(Rig().isThrowing());
    Click();
    Seconds(0.1f);
    EXPECT_EQ(Balls(), 2);
    EXPECT_EQ(Shots(), 3);
}

TEST_F(ThrowLockout, EndsBetweenFourFortyAndFourEightyMillisecondsAfterThePress) {
    Play();
    Click();
    Frames(1);  // the press
    // Seconds() rounds to whole frames, so the two checks fall 22 and 24 frames after the press
    // frame. The lockout has to end between them.
    Seconds(0.44f);
    EXPECT_TRUE(Rig().isThrowing());
    Seconds(0.04f);
    EXPECT_FALSE(Rig().isThrowing());
}

TEST_F(ThrowLockout, TheBallLeavesTheHandAfterTheWindUpAlongItsForwardDirection) {
    Play();
    Click();
    Frames(2);  // press frame, then 0.02 s: still winding up
    EXPECT_EQ(Balls(), 0);
    // Two more frames bring the ball out, which places the release between 0.02 and 0.06 s after
    // the press.
    Frames(2);
    // An ASSERT, because the next line takes the first element and needs the list not to be empty.
    ASSERT_EQ(Balls(), 1);
    Snowball* ball = engine::FindObjectsOfType<Snowball>()[0];
    EXPECT_FALSE(ball->thrownByEnemy);
    EXPECT_EQ(ball->transform().parent(), game->spawnManager->spawnParentSnowballs.get());
    Frames(2);
    const engine::Vector3 velocity = ball->m_rigidBody->velocity();
    EXPECT_GT(velocity.z, 20.0f);  // the controller points along +z
    EXPECT_NEAR(velocity.x, 0.0f, 0.01f);
}

// A rig that runs the single-button hold rule and records what it asks for.
class HoldRig : public PlayerController {
public:
    int fires = 0;
    // The requests in order, true for raise and false for lower; an empty list means the shield
    // was never touched.
    std::vector<bool> shieldMoves;
    bool shieldUp = false;

    // Answers from the flag that HoldRuleShield sets, so the rule sees the shield it raised itself
    // and can lower it on release.
    bool ShieldIsActive() const override { return shieldUp; }
    void Update() override { SingleButtonHoldStep(); }

protected:
    void HoldRuleFire() override { ++fires; }
    void HoldRuleShield(bool raise) override {
        shieldMoves.push_back(raise);
        shieldUp = raise;
    }
};

struct HoldCase {
    const char* name;
    float held;  // seconds: one frame of this length, released in the next
    std::vector<bool> shieldMoves;
};

class HoldRule : public ::testing::TestWithParam<HoldCase> {};

// Frame 1 is a plain step, frame 2 lasts as long as the hold and contains the press, and frame 3
// contains the release. The fixed frame numbers depend on the world being new and on exactly these
// three steps.
TEST_P(HoldRule, FiresAtThePressAndRaisesTheShieldOnlyBeyondTheHoldTime) {
    const HoldCase& c = GetParam();
    engine::World world;
    auto script = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(script);
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<HoldRig>();
    world.Step(0.02f);
    script->KeyDown(2, engine::KeyCode::LeftControl);
    script->KeyUp(3, engine::KeyCode::LeftControl);
    world.Step(c.held);
    EXPECT_EQ(rig->fires, 1);
    world.Step(0.02f);
    // Still one: the release must not fire a second time.
    EXPECT_EQ(rig->fires, 1);
    EXPECT_EQ(rig->shieldMoves, c.shieldMoves);
    EXPECT_FALSE(rig->shieldUp);
    // The hold timer is back at zero after the release, so the next press starts its count afresh.
    EXPECT_EQ(rig->downTime(), 0.0f);
}

// The limit is exclusive: a hold of exactly 0.21 s raises nothing, while 0.22 s raises the shield
// and the release lowers it again.
INSTANTIATE_TEST_SUITE_P(Rig, HoldRule,
                         ::testing::Values(HoldCase{"Tap", 0.02f, {}}, HoldCase{"Held020", 0.20f, {}},
                                           HoldCase{"HeldExactly021", 0.21f, {}},
                                           HoldCase{"Held022", 0.22f, {true, false}}),
                         test_support::CaseName());

using CheckpointMove = RigTest;

TEST_F(CheckpointMove, MovesToTheCheckpointOfTheMarkersParentOnlyWhenAllowed) {
    Play({.survival = true, .checkpoints = 4});
    engine::Transform* third = game->checkpoints->GetChild(2);
    // The rig is given the marker, a child of the checkpoint; both the destination and the index
    // come from the marker's parent.
    Rig().checkpointTransform = third->GetChild(0);
    engine::Transform& rigRoot = Rig().transform();
    const engine::Vector3 before = rigRoot.position();

    Rig().CheckpointMove();
    EXPECT_EQ(rigRoot.position(), before);

    Rig().moveToCheckpoint = true;
    Rig().CheckpointMove();
    // The index changes within the call itself, before any frame has run; the rig's position
    // follows later.
    EXPECT_EQ(game->currentCheckpoint, 2);
    Seconds(0.3f + 0.2f + 0.1f);  // the vignette's lead, the move, a frame to spare
    EXPECT_EQ(rigRoot.position(), third->position());
}

}  // namespace
}  // namespace rigtest
