/*
 * Plays a GearPlayerController frame by frame and checks its hands, shield, shots and camera. A
 * test queues remote, touchpad and mouse events on the shared script, stamped with the number of
 * the frame that is to read them, runs that frame with Frames or Seconds, then reads the rig's
 * nodes and flags. Events therefore have to be queued before the frames that consume them are run.
 * PlayLevel leads into a running level with a remote or with head aiming, while Enter stops after
 * the first frame so that pointer input can be tested.
 */
#include "actors/Glove.h"
#include "actors/Shield.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/sdk/controllers/CameraRig.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "player/GearPlayerController.h"
#include "tests/player/RigFixture.h"

namespace rigtest {
namespace {

using engine::ControllerButton;
using engine::ControllerSlot;

// The level scene with the other headset family's rig, its remotes and "Fire1" scripted.
class GearRig : public RigTest {
protected:
    // Runs before the test body, so the rig kind is already registered when Load builds the scene.
    GearRig() { PlayerRigs::Register(PlayerRigs::Kind::OtherHeadset); }

    // The cast is unchecked: it relies on the kind registered in the constructor and on a scene
    // having been loaded.
    GearPlayerController& Gear() const { return *static_cast<GearPlayerController*>(game->Player()); }

    // Only queues the change; the rig learns of it when the next frame runs, so a Frames call has
    // to follow before anything is checked.
    void Connect(ControllerSlot slot, bool connected = true) { script->ControllerConnected(NextFrame(), slot, connected); }
    // Presses `button` of `slot` in the next frame and releases it `frames` later.
    void Press(ControllerSlot slot, ControllerButton button, int frames = 1) {
        // Both events are queued at once. With the default of 1 the button goes down in frame N
        // and up in N + 1, so after Frames(1) it is still held and the release waits for the frame
        // after.
        script->ControllerButtonDown(NextFrame(), slot, button);
        script->ControllerButtonUp(NextFrame() + static_cast<std::uint64_t>(frames), slot, button);
    }
    // Queues the left mouse button for the next frame; a hold lasts until a second call with
    // false.
    void Fire1(bool down) {
        if (down) {
            script->KeyDown(NextFrame(), engine::KeyCode::Mouse0);
        } else {
            script->KeyUp(NextFrame(), engine::KeyCode::Mouse0);
        }
    }
    // Plays from the first frame, a level started and in game input, with `slot`'s remote
    // connected unless it is the headset's slot (head aiming).
    void PlayLevel(ControllerSlot slot = ControllerSlot::Headset) {
        // The order matters. The remote is queued before the first frame so that this frame
        // already sees it, and the level is started only after that frame has run. Pointer input
        // is switched off last, which leaves the rig ready to throw.
        Load();
        game->m_snowball = engine::Resources::Load("Snowballs/PlayerSnowball");
        if (slot != ControllerSlot::Headset) Connect(slot);
        Frames(1);
        game->gameState = GameState::Game;
        game->InitLevel();
        Gear().InputFromPlayer(false);
    }
    void PlayWithRemote() { PlayLevel(ControllerSlot::RightRemote); }
    // The scene's first frame, without a remote, the menu's pointer input untouched.
    void Enter() {
        Load();
        Frames(1);
    }
    // True only for a direct child: the parent's address is compared, so an object deeper below
    // the node does not count as held.
    bool Held(const engine::Ref<engine::GameObject>& node, const engine::GameObject& object) const {
        return object.transform().parent() == &node->transform();
    }
};

TEST_F(GearRig, ItsCameraIsTheLeftEyeOfItsCameraRig) {
    Enter();
    ASSERT_NE(game->mainCamera.get(), nullptr);
    // Compares addresses, so the game's camera has to sit on the anchor itself; another object
    // with the same pose would fail.
    EXPECT_EQ(&game->mainCamera->transform(), Gear()._cameraRig->leftEyeAnchor());
}

// A window shows the hand the player holds: the mitten the other rigs wear, and each gun.
TEST_F(GearRig, TheGloveInHandAndEveryGunAreDrawn) {
    PlayWithRemote();
    const Glove* glove = Gear().GetComponentInChildren<Glove>(true);
    ASSERT_NE(glove, nullptr);
    EXPECT_TRUE(glove->gameObject().activeInHierarchy());
    const auto* renderer = glove->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Glove");
    const auto* filter = glove->GetComponent<engine::MeshFilter>();
    EXPECT_TRUE(filter && filter->sharedMesh());
    // The guns are not in hand here, so only the presence of a renderer is checked, not whether it
    // is active.
    for (const engine::Ref<engine::GameObject>& gun : {Gear()._snowGun, Gear()._tripleSnowGun, Gear()._iceGun, Gear()._rocketGun}) {
        ASSERT_TRUE(gun);
        EXPECT_NE(gun->GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << gun->name();
    }
}

TEST_F(GearRig, WithARemoteTheTriggerThrowsAndTheTouchpadHoldsUpTheShieldOnTheHand) {
    PlayWithRemote();
    ASSERT_TRUE(Gear().ControllerConnected());
    EXPECT_EQ(Gear().handedness(), PlayerHandedness::Right);
    Press(ControllerSlot::RightRemote, ControllerButton::Trigger);
    Frames(1);
    EXPECT_EQ(Shots(), 1);
    EXPECT_TRUE(Gear().isThrowing());
    // Also runs the frame of the trigger's release, so the trigger press further down is a new
    // press.
    Seconds(0.5f);
    // Queued without a release, because the shield has to stay up while the trigger is tried
    // again.
    script->ControllerButtonDown(NextFrame(), ControllerSlot::RightRemote, ControllerButton::Touchpad);
    Frames(1);
    EXPECT_TRUE(Gear().ShieldIsActive());
    EXPECT_TRUE(Held(Gear()._handShieldNode, Gear()._shield->gameObject()));
    Press(ControllerSlot::RightRemote, ControllerButton::Trigger);
    Frames(1);
    EXPECT_EQ(Shots(), 1) << "no throw behind the raised shield";
    // The trigger's release from the Press above is due in this same frame, so both buttons go up
    // together.
    script->ControllerButtonUp(NextFrame(), ControllerSlot::RightRemote, ControllerButton::Touchpad);
    Frames(1);
    EXPECT_FALSE(Gear().ShieldIsActive());
}

TEST_F(GearRig, ThePopUpGateKeepsTheShieldDownButNeverHoldsItUp) {
    PlayWithRemote();
    game->isLookingAtPopup = true;
    // Down in the first of the two frames and up in the second, so the touchpad is free again
    // before the gate is opened.
    Press(ControllerSlot::RightRemote, ControllerButton::Touchpad);
    Frames(2);
    EXPECT_FALSE(Gear().ShieldIsActive());
    game->isLookingAtPopup = false;
    script->ControllerButtonDown(NextFrame(), ControllerSlot::RightRemote, ControllerButton::Touchpad);
    Frames(1);
    ASSERT_TRUE(Gear().ShieldIsActive());
    // The gate closes with the shield already up. The release still has to be heard, or the shield
    // would stay raised behind the pop-up.
    game->isLookingAtPopup = true;
    script->ControllerButtonUp(NextFrame(), ControllerSlot::RightRemote, ControllerButton::Touchpad);
    Frames(1);
    EXPECT_FALSE(Gear().ShieldIsActive()) << "a release always lowers the shield";
}

TEST_F(GearRig, BothRemotesUseTheRightOneAndALeftOneAloneMirrorsTheHand) {
    PlayWithRemote();
    // The right remote is already connected, so the left one joining must not change the hand.
    Connect(ControllerSlot::LeftRemote);
    Frames(1);
    EXPECT_EQ(Gear().handedness(), PlayerHandedness::Right);
    EXPECT_EQ(Gear()._handTarget->transform().localScale().x, 1.0f);
    Connect(ControllerSlot::RightRemote, false);
    Connect(ControllerSlot::LeftRemote, false);
    // This frame with neither remote clears the earlier choice, so the left remote then arrives
    // alone and the mirrored hand, x scale -1, can only come from it.
    Frames(1);
    EXPECT_FALSE(Gear().ControllerConnected());
    Connect(ControllerSlot::LeftRemote);
    Frames(1);
    EXPECT_EQ(Gear().handedness(), PlayerHandedness::Left);
    EXPECT_EQ(Gear()._handTarget->transform().localScale().x, -1.0f);
}

TEST_F(GearRig, ByGazeAFire1PressThrowsAtOnceAndAHoldRaisesTheShieldBeforeTheHead) {
    PlayLevel();
    ASSERT_FALSE(Gear().ControllerConnected());
    EXPECT_TRUE(Held(Gear()._headHandNode, Gear()._gloveAnimation->gameObject())) << "the glove goes to the head";
    // Nothing is released until the shield has been checked, so one press serves for both the
    // throw and the hold. The count stays at 1 afterwards, which shows that neither the hold nor
    // the release throws again.
    Fire1(true);
    Frames(1);
    EXPECT_EQ(Shots(), 1);
    Seconds(0.24f);
    EXPECT_TRUE(Gear().ShieldIsActive());
    EXPECT_TRUE(Held(Gear()._headShieldNode, Gear()._shield->gameObject()));
    Fire1(false);
    Frames(1);
    EXPECT_FALSE(Gear().ShieldIsActive());
    EXPECT_EQ(Shots(), 1);
}

TEST_F(GearRig, ConnectingARemoteInPointerInputShowsItsHandAndLaserAndHidesTheReticleAtOnce) {
    Enter();
    // Pointer input is on before the remote appears and is not requested again. The swap from
    // reticle to laser has to come from the connection itself, within a single frame.
    Gear().InputFromPlayer(true);
    EXPECT_TRUE(Gear()._headReticle->activeSelf());
    EXPECT_FALSE(Gear()._rightLaser->activeSelf());
    Connect(ControllerSlot::RightRemote);
    Frames(1);
    EXPECT_TRUE(Gear()._rightHand->activeSelf());
    EXPECT_TRUE(Gear()._rightLaser->activeSelf());
    EXPECT_FALSE(Gear()._leftLaser->activeSelf());
    EXPECT_FALSE(Gear()._headReticle->activeSelf());
    EXPECT_TRUE(Gear().currentInputFromPlayerState());
}

TEST_F(GearRig, ADisconnectDuringPlayGoesToHeadAimingAndLowersARaisedShield) {
    PlayWithRemote();
    script->ControllerButtonDown(NextFrame(), ControllerSlot::RightRemote, ControllerButton::Touchpad);
    Frames(1);
    ASSERT_TRUE(Gear().ShieldIsActive());
    // The touchpad is still held in the script, so it is the disconnect and not a release that
    // lowers the shield.
    Connect(ControllerSlot::RightRemote, false);
    Frames(1);
    EXPECT_FALSE(Gear().ControllerConnected());
    EXPECT_FALSE(Gear().ShieldIsActive());
    EXPECT_FALSE(Gear()._handWeaponNode->activeSelf());
    EXPECT_TRUE(Gear()._headHandNode->activeSelf());
}

TEST_F(GearRig, TheHandFollowsTheRemotesAnchorWithSmoothing) {
    PlayWithRemote();
    engine::Transform& hand = Gear()._handTarget->transform();
    // A copy of the start, while `hand` is a reference that shows the later movement.
    const engine::Vector3 from = hand.localPosition();
    const engine::Vector3 to = from + engine::Vector3(0.0f, 0.0f, 1.0f);
    script->ControllerPose(NextFrame(), ControllerSlot::RightRemote, engine::Quat::Identity, to);
    Frames(1);
    // 0.02 s at 30 a second: 60 % of the way.
    EXPECT_NEAR(hand.localPosition().z, from.z + 0.6f, 1e-4f);
    // Each frame leaves 40 % of the remaining way. After 11 frames in all that is 0.4 to the 11th
    // power, about 0.00004 of the one unit, well inside the tolerance of 0.001.
    Frames(10);
    EXPECT_NEAR(hand.localPosition().z, to.z, 1e-3f);
}

// A tutorial pop-up holds game time at 0 until its button is pressed with the laser.
TEST_F(GearRig, TheHandStillFollowsTheRemoteWhileGameTimeStands) {
    PlayWithRemote();
    // With scaled time the smoothing step would be 0 and the hand would stay put, so reaching the
    // target shows that it eases by unscaled time.
    engine::Time::SetTimeScale(0.0f);
    engine::Transform& hand = Gear()._handTarget->transform();
    const engine::Vector3 to = hand.localPosition() + engine::Vector3(0.0f, 0.0f, 1.0f);
    script->ControllerPose(NextFrame(), ControllerSlot::RightRemote, engine::Quat::Identity, to);
    // As many frames as the 1 + 10 of the test above, so the same tolerance fits.
    Frames(11);
    EXPECT_NEAR(hand.localPosition().z, to.z, 1e-3f);
    // The scale is set by a static call and not on the rig, so the test restores it. The check
    // above is an EXPECT, which lets this line run even when it fails.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace rigtest
