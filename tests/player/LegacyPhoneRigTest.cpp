/*
 * Runs an older PlayerControllers rig beside the hub's own phone rig and checks which of the two
 * answers an input. Both hear the same scripted buttons and touches, and Shots() counts for the
 * whole game, so one tap can count twice. Place has to come first in each test, since it starts
 * the level, creates the second rig and sets the `legacy` pointer that the helpers dereference.
 */
#include <string>

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/core/Objects.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "player/PlayerControllers.h"
#include "tests/player/PhoneRigFixture.h"

namespace rigtest {
namespace {

// The earlier phone rig placed in a phone level scene beside the hub's own phone rig.
class LegacyPhoneRig : public PhoneRigTest {
protected:
    void Place(GamePlayMode mode) {
        Start(mode);
        legacy = engine::Instantiate<PlayerControllers>(*engine::Resources::Load("VRPlatforms/LegacyPhone"));
        ASSERT_NE(legacy, nullptr);
        // Gives the new rig a first frame of its own before a test sends it input.
        Frames(1);
    }
    Shield& LegacyShield() const { return *legacy->GetShield(); }
    bool LegacyRightShown() const { return legacy->Right->gameObject().activeSelf(); }

    PlayerControllers* legacy = nullptr;
};

TEST_F(LegacyPhoneRig, TheHeldAppButtonStartsAShieldRoutineEveryFrameAndItsReleaseLowersIt) {
    Place(GamePlayMode::Vr);
    AppButton(true);
    for (int frame = 0; frame < 5; ++frame) {
        // Moved away each frame: only a routine started in the frame before puts it back.
        LegacyShield().transform().SetPosition(engine::Vector3(0.0f, -10.0f, 0.0f));
        Frames(1);
        EXPECT_TRUE(legacy->ShieldIsActive()) << frame;
        EXPECT_FALSE(LegacyRightShown()) << frame;
        // Frame 0 only raises the shield and starts the first routine. From frame 1 on, the
        // routine of the frame before has had its turn, so the position can be checked.
        if (frame > 0) {
            EXPECT_NEAR(glm::distance(LegacyShield().transform().position(), legacy->Left->transform().position()),
                        0.0f, 1e-5f)
                << frame;
        }
    }
    AppButton(false);
    Frames(1);
    EXPECT_FALSE(legacy->ShieldIsActive());
    EXPECT_TRUE(LegacyRightShown());
    // The hold time is cleared on release, so the next hold starts from 0.
    EXPECT_EQ(legacy->downTime(), 0.0f);
}

TEST_F(LegacyPhoneRig, ClicksAndTapsReachTheHubsRigNotItsOwnFire) {
    Place(GamePlayMode::Vr);
    // One click gives one shot in total: the hub's rig fires and the legacy rig stays idle.
    Click();
    Frames(2);
    EXPECT_EQ(Shots(), 1) << "the hub's rig fired";
    EXPECT_FALSE(legacy->isThrowing());
    AppButton(true);
    Frames(2);
    Click();
    Frames(2);
    EXPECT_EQ(Shots(), 1) << "no click fires while the shield is up";
    AppButton(false);
    Frames(1);
    // The count goes from 1 to 2 without any click, so this shot belongs to the legacy rig.
    legacy->Fire();
    EXPECT_TRUE(legacy->isThrowing()) << "its own Fire, called directly, throws from its right hand";
    EXPECT_EQ(Shots(), 2);
}

TEST_F(LegacyPhoneRig, OnTheTouchScreenItPlaysThePhoneRigsRuleAndNothingInTheMenu) {
    Place(GamePlayMode::Mobile);
    script->TouchBegin(NextFrame(), 0, engine::Vector2(RightHalf, 500.0f));
    // Lifted three frames after landing, which is short enough for a tap; the five frames that
    // follow take in both events.
    script->TouchEnd(NextFrame() + 3, 0);
    Frames(5);
    // The hub's phone rig hears the same tap and fires too.
    EXPECT_EQ(Shots(), 2);
    // Held for 0.3 s, past the hold time, so the legacy shield rises. Neither rig fires on the
    // lift, which keeps the count at 2.
    script->TouchBegin(NextFrame(), 1, engine::Vector2(RightHalf, 500.0f));
    Seconds(0.3f);
    EXPECT_TRUE(legacy->ShieldIsActive());
    script->TouchEnd(NextFrame(), 1);
    Frames(2);
    EXPECT_FALSE(legacy->ShieldIsActive());
    EXPECT_EQ(Shots(), 2) << "a hold's lift fires nothing";
    game->QuitToMenu();
    Frames(1);
    // In the menu both ways of raising the shield are tried together, the button and a long touch.
    // A hold time of 0 shows that the touch was not even timed.
    AppButton(true);
    script->TouchBegin(NextFrame(), 2, engine::Vector2(RightHalf, 500.0f));
    Seconds(0.5f);
    EXPECT_FALSE(legacy->ShieldIsActive());
    EXPECT_EQ(legacy->downTime(), 0.0f);
}

TEST_F(LegacyPhoneRig, ItsHandsInputAndWeaponsActAsTheScenePutsThem) {
    Place(GamePlayMode::Vr);
    EXPECT_EQ(legacy->SnowballThrowOrigin(), &legacy->Right->transform());
    EXPECT_TRUE(legacy->HandsVisible());
    legacy->SetHandsVisible(false);
    EXPECT_FALSE(legacy->HandsVisible());
    legacy->SetHandsVisible(true);
    EXPECT_TRUE(legacy->HandsVisible());
    EXPECT_FALSE(legacy->ShieldIsActive()) << "showing the hands always hides the shield";
    // Switched on by hand first, so finding it off below proves that SetInputVisible hides it.
    legacy->Reticle->gameObject().SetActive(true);
    legacy->SetInputVisible(true);
    EXPECT_TRUE(legacy->Controller->gameObject().activeSelf());
    EXPECT_FALSE(legacy->Reticle->gameObject().activeSelf()) << "in every play mode";
    legacy->SetLeftHand();
    EXPECT_EQ(legacy->HandsRoot->localScale().x, -1.0f);
    EXPECT_EQ(legacy->Right->Handedness(), PlayerHandedness::Left);
    legacy->SetRightHand();
    EXPECT_EQ(legacy->HandsRoot->localScale().x, 1.0f);

    legacy->ActivateIceGun();
    Gun& ice = *legacy->ActiveGun();
    ice.SetAmmo(7);
    // The ice gun is the one in hand, so the reset has to reach a snow gun that is put away.
    legacy->Right->GetSnowgun()->SetAmmo(9);
    legacy->ResetAmmo();
    EXPECT_EQ(ice.Ammo(), 7) << "the ice gun keeps its ammunition";
    EXPECT_EQ(legacy->Right->GetSnowgun()->Ammo(), 0);
    // Raised by hand while 7 shots are left: the return to the glove follows from the event, not
    // from the count.
    ice.OutOfAmmo.Raise(&ice, engine::EmptyEventArgs{});
    EXPECT_EQ(legacy->ActiveGun(), nullptr) << "a gun run dry goes back to the glove";
    EXPECT_TRUE(legacy->Right->Glove()->activeSelf());
}

}  // namespace
}  // namespace rigtest
