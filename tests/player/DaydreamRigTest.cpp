/*
 * Drives the player's rig through button presses, clicks and direct calls, and checks what its
 * hand shows and whether a click throws a ball, fires a gun or does nothing. Tests call Play to
 * begin, except where handedness has to be scripted a frame earlier, and let frames or seconds
 * pass before counting balls and shots. The game object's state and popup flag form the gate that
 * the rig's input must pass. Shield, weapon and glove share one hand, so showing one usually means
 * checking that another is hidden.
 */
#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/animation/Animator.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/ui/RectTransform.h"
#include "tests/player/RigFixture.h"

namespace rigtest {
namespace {

using DaydreamRig = RigTest;

// Looks at the node that holds the hand's weapons, not at a particular gun, so it is true for the
// bare glove too.
bool WeaponShown(const DaydreamPlayerController& rig) { return rig._handWeaponNode->activeSelf(); }

TEST_F(DaydreamRig, TheAppButtonHoldsTheShieldUpAndAClickMeanwhileFiresNothing) {
    Play();
    AppButton(true);
    Frames(1);
    EXPECT_TRUE(Rig().ShieldIsActive());
    EXPECT_FALSE(WeaponShown(Rig()));
    // Clicked with the shield up. The count of exactly 1 after the later click also shows that
    // this one was dropped rather than saved until the shield came down.
    Click();
    Seconds(0.1f);
    EXPECT_EQ(Balls(), 0);
    EXPECT_EQ(Shots(), 0);
    AppButton(false);
    Frames(1);
    EXPECT_FALSE(Rig().ShieldIsActive());
    EXPECT_TRUE(WeaponShown(Rig()));
    Click();
    Seconds(0.1f);
    EXPECT_EQ(Balls(), 1);
}

TEST_F(DaydreamRig, ReleasingTheAppButtonLowersTheShieldEvenWhileTheGateIsClosed) {
    Play();
    AppButton(true);
    Frames(2);
    // Closes the gate while the button is down. The release that follows must still be noticed, or
    // the shield would stay up after the popup has gone.
    game->isLookingAtPopup = true;
    Frames(1);
    EXPECT_TRUE(Rig().ShieldIsActive());  // a closed gate does not lower it either
    AppButton(false);
    Frames(1);
    EXPECT_FALSE(Rig().ShieldIsActive());
    game->isLookingAtPopup = false;
    Click();
    Seconds(0.1f);
    EXPECT_EQ(Balls(), 1);
}

TEST_F(DaydreamRig, AnAppButtonHeldIntoALevelRaisesTheShieldOnceTheGatePasses) {
    Play();
    // The press itself happens in the menu, where it has no effect. The shield rises later without
    // a new press, so the rig must look at whether the button is held, not only at the moment it
    // goes down.
    game->gameState = GameState::Menu;
    AppButton(true);
    Frames(3);
    EXPECT_FALSE(Rig().ShieldIsActive());
    game->gameState = GameState::Game;
    Frames(1);
    EXPECT_TRUE(Rig().ShieldIsActive());
}

TEST_F(DaydreamRig, PointerInputShowsTheLaserAndModelAndHidesWeaponAndShield) {
    Play();
    AppButton(true);
    Frames(1);
    // The button is still held here. No frame runs after either call, so the checks see only what
    // InputFromPlayer changed by itself.
    Rig().InputFromPlayer(true);
    EXPECT_FALSE(Rig().ShieldIsActive());
    EXPECT_FALSE(WeaponShown(Rig()));
    EXPECT_TRUE(Rig()._laserVisual->gameObject().activeSelf());
    EXPECT_TRUE(Rig()._controllerVisual->activeSelf());
    Rig().InputFromPlayer(false);
    EXPECT_TRUE(WeaponShown(Rig()));
    EXPECT_FALSE(Rig()._laserVisual->gameObject().activeSelf());
    EXPECT_FALSE(Rig()._controllerVisual->activeSelf());
}

TEST_F(DaydreamRig, TheHubsTriggerCallFiresThroughTheGate) {
    Play();
    game->TriggerPressed();
    Seconds(0.1f);
    EXPECT_EQ(Balls(), 1);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(DaydreamRig, AGunInHandFiresInsteadOfThrowingAndRunningDryBringsBackTheGlove) {
    Play();
    engine::GameObject* weapon = engine::GameObject::Create("OneShot", &Rig()._handWeaponNode->transform());
    auto* gun = weapon->AddComponent<OneShotGun>();
    // The weapon starts hidden under the hand node, so its appearance must come from
    // ActivateSnowGun.
    weapon->SetActive(false);
    Rig()._snowGun = weapon;
    engine::GameObject* glove = &Rig()._gloveAnimation->gameObject();

    Rig().ActivateSnowGun();
    EXPECT_TRUE(Rig().HasWeapon());
    EXPECT_TRUE(weapon->activeSelf());
    EXPECT_FALSE(glove->activeSelf());
    // One click is one shot: the gun fires, no ball is thrown, and the empty gun gives way to the
    // glove within the same 0.1 seconds.
    Click();
    Seconds(0.1f);
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(Balls(), 0);
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(Rig().HasWeapon());
    EXPECT_FALSE(weapon->activeSelf());
    EXPECT_TRUE(glove->activeSelf());
    // The rig must let go of the event when it puts the gun away; a handler left behind would run
    // again the next time this gun ran dry.
    EXPECT_FALSE(gun->OutOfAmmo.HasListeners());
}

TEST_F(DaydreamRig, AWeaponWithoutAGunIsShownButTheGloveStillThrows) {
    Play();
    engine::GameObject* prop = engine::GameObject::Create("Prop", &Rig()._handWeaponNode->transform());
    prop->SetActive(false);
    Rig()._iceGun = prop;
    // The object is shown, but HasWeapon depends on there being a gun on it, so clicks still go to
    // the glove.
    Rig().ActivateIceGun();
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_FALSE(Rig().HasWeapon());
    Click();
    Seconds(0.1f);
    EXPECT_EQ(Balls(), 1);
}

TEST_F(DaydreamRig, ALeftHandedPlayerIsMirroredFromTheFirstFrameAndTheGunAtTheNextResume) {
    script->Handedness(1, engine::ControllerHandedness::Left);
    Frames(1);  // the setting is read before the rig's first frame
    Play();
    EXPECT_EQ(Rig()._controller->transform().localScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));
    engine::Transform& gunObject = Rig()._snowGun->transform();
    engine::GameObject* canvas = engine::GameObject::Create("AmmoCanvas", &gunObject);
    Gun* gun = gunObject.gameObject().GetComponent<Gun>();
    gun->m_canvasTransform = canvas->AddComponent<engine::RectTransform>();
    Rig().ActivateSnowGun();
    EXPECT_EQ(canvas->transform().localScale().x, 1.0f);
    // The canvas was attached after the first mirroring and still has scale 1. The first call sets
    // it to -1 and the second leaves it there, so the sign is set, not flipped; flipping would
    // bring it back to 1.
    Rig().UpdateHandedness();
    EXPECT_EQ(canvas->transform().localScale().x, -1.0f);
    Rig().UpdateHandedness();
    EXPECT_EQ(canvas->transform().localScale().x, -1.0f);
}

TEST_F(DaydreamRig, AnUnreadableHandednessChangesNothing) {
    script->Handedness(1, engine::ControllerHandedness::Error);
    Frames(1);
    Play();
    // Left is set first because it differs from an unmirrored rig: if an unreadable setting fell
    // back to right, the scale would return to 1.
    Rig().SetHandedness(PlayerHandedness::Left);
    Rig().UpdateHandedness();
    EXPECT_EQ(Rig()._controller->transform().localScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));
}

TEST_F(DaydreamRig, ResetAmmoEmptiesTheGunInHand) {
    Play();
    Rig().ActivateRocketGun();
    ASSERT_TRUE(Rig().HasWeapon());
    // Adding 30 leaves 25, so the gun caps its ammo. ResetAmmo then brings it to 0 but keeps the
    // gun in hand, and DropAllWeapons is what removes it.
    Rig().ActiveGun()->AddAmmo(30);
    EXPECT_EQ(Rig().ActiveGun()->Ammo(), 25);
    Rig().ResetAmmo();
    EXPECT_EQ(Rig().ActiveGun()->Ammo(), 0);
    Rig().DropAllWeapons();
    EXPECT_FALSE(Rig().HasWeapon());
}

}  // namespace
}  // namespace rigtest
