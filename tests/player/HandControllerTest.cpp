/*
 * Checks how the phone rig and its two HandControllers share the work of showing the glove,
 * holding guns and firing. The tests give orders to the rig, or press the game's trigger, and then
 * compare what the right hand shows with what the rig reports. The glove and the guns are
 * alternatives in that hand: activating a gun hides the glove, and dropping the gun or running it
 * dry brings the glove back. Handedness runs through both levels, and a gun's side is read from
 * the x scale of its ammunition canvas.
 */
#include <string>
#include <vector>

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "tests/player/PhoneRigFixture.h"

namespace rigtest {
namespace {

using HandHolding = PhoneRigTest;

// The objects of the throwing hand that are shown, glove and guns by name.
std::vector<std::string> Shown(const HandController& hand) {
    std::vector<std::string> shown;
    // The order of this list is the order of the result, glove first. The guns are dereferenced
    // unchecked, so the hand needs all four. activeSelf reads the object's own switch, so a hidden
    // hand does not empty the list.
    for (const engine::GameObject* object :
         {hand.Glove(), &hand.GetSnowgun()->gameObject(), &hand.GetTripleSnowgun()->gameObject(),
          &hand.GetIcegun()->gameObject(), &hand.GetRocketgun()->gameObject()}) {
        if (object->activeSelf()) shown.push_back(object->name());
    }
    return shown;
}

// Returns the transform whose x scale, 1 or -1, tells the gun's side. A gun without a canvas gets
// one as its child, and since it is stored in the gun a second call finds the same one.
engine::Transform& AmmoCanvas(Gun& gun) {
    if (!gun.m_canvasTransform) {
        engine::GameObject* canvas = engine::GameObject::Create("AmmoCanvas", &gun.transform());
        gun.m_canvasTransform = canvas->AddComponent<engine::RectTransform>();
    }
    return gun.m_canvasTransform->transform();
}

// One activation method of the rig and the object name it should bring up. `name` only labels the
// test case, and its spelling differs from the object's: "SnowGun" against "Snowgun".
struct Activation {
    const char* name;
    void (CardboardPlayerController::*activate)();
    const char* gun;
};

class GunActivation : public PhoneRigTest, public ::testing::WithParamInterface<Activation> {};

TEST_P(GunActivation, ShowsOnlyThatGunFromTheGloveOrFromAnotherGun) {
    const Activation& c = GetParam();
    Start(GamePlayMode::Mobile);
    EXPECT_EQ(Shown(Right()), std::vector<std::string>{"Glove"});
    // Three starting points: the glove, the snow gun and the rocket gun. For the snow gun and
    // rocket gun cases one round activates the gun that is already in hand, which must leave it
    // shown.
    for (auto before : {&CardboardPlayerController::DropAllWeapons, &CardboardPlayerController::ActivateSnowGun,
                        &CardboardPlayerController::ActivateRocketGun}) {
        (Phone().*before)();
        (Phone().*c.activate)();
        EXPECT_EQ(Shown(Right()), std::vector<std::string>{c.gun});
        ASSERT_TRUE(Phone().HasWeapon());
        EXPECT_EQ(Phone().ActiveGun()->gameObject().name(), c.gun);
        // Compares pointers: the rig and its right hand must mean the same gun object, not two of
        // one kind.
        EXPECT_EQ(Right().ActiveGun(), Phone().ActiveGun());
    }
    Phone().DropAllWeapons();
    EXPECT_EQ(Shown(Right()), std::vector<std::string>{"Glove"});
    EXPECT_FALSE(Phone().HasWeapon());
}

// The function at the end supplies the suffix of each test's name, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PhoneRig, GunActivation,
    ::testing::Values(Activation{"SnowGun", &CardboardPlayerController::ActivateSnowGun, "Snowgun"},
                      Activation{"TripleSnowGun", &CardboardPlayerController::ActivateTripleSnowGun, "TripleSnowgun"},
                      Activation{"IceGun", &CardboardPlayerController::ActivateIceGun, "Icegun"},
                      Activation{"RocketGun", &CardboardPlayerController::ActivateRocketGun, "Rocketgun"}),
    [](const ::testing::TestParamInfo<Activation>& info) { return std::string(info.param.name); });

TEST_F(HandHolding, AnActivatedGunTakesTheHandsSideButAGunInHandKeepsItsOwn) {
    Start(GamePlayMode::Mobile);
    Gun& snow = *Right().GetSnowgun();
    Gun& ice = *Right().GetIcegun();
    // Sets the side on the hand alone, not through the rig. At this level the side is handed to a
    // gun when it is activated, so the snow gun keeps -1 until it is activated again with the hand
    // set to the right.
    Right().SetHandedness(PlayerHandedness::Left);
    Phone().ActivateSnowGun();
    EXPECT_EQ(AmmoCanvas(snow).localScale().x, -1.0f) << "takes the hand's side";
    Right().SetHandedness(PlayerHandedness::Right);
    EXPECT_EQ(AmmoCanvas(snow).localScale().x, -1.0f) << "the gun in hand keeps its own";
    Phone().ActivateIceGun();
    EXPECT_EQ(AmmoCanvas(ice).localScale().x, 1.0f);
    Phone().ActivateSnowGun();
    EXPECT_EQ(AmmoCanvas(snow).localScale().x, 1.0f);
}

TEST_F(HandHolding, TheRigsHandednessMirrorsTheHandsAndTheGunInHand) {
    Start(GamePlayMode::Mobile);
    Gun& rocket = *Right().GetRocketgun();
    // Called for its effect only: the rocket gun has a canvas before the rig mirrors it.
    AmmoCanvas(rocket);
    Phone().ActivateRocketGun();
    // Unlike the hand's own SetHandedness, the rig's also turns the gun in hand. The hands' root
    // is mirrored in x alone; y and z stay 1.
    Phone().SetHandedness(PlayerHandedness::Left);
    EXPECT_EQ(Phone().HandsRoot->localScale(), engine::Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(AmmoCanvas(rocket).localScale().x, -1.0f);
    EXPECT_EQ(Right().Handedness(), PlayerHandedness::Left);
    Phone().SetHandedness(PlayerHandedness::Right);
    EXPECT_EQ(Phone().HandsRoot->localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(AmmoCanvas(rocket).localScale().x, 1.0f);
}

TEST_F(HandHolding, ALeftHandedSettingMirrorsTheHandsBeforeTheFirstFrame) {
    // Scripted for frame 1, which runs before Start loads the scene. The rig therefore meets a
    // setting that is already left-handed rather than a change.
    script->Handedness(1, engine::ControllerHandedness::Left);
    Frames(1);
    Start(GamePlayMode::Mobile);
    EXPECT_EQ(Phone().HandsRoot->localScale().x, -1.0f);
}

TEST_F(HandHolding, AGunInHandFiresInsteadOfThrowingAndRunningDryBringsBackTheGlove) {
    Start(GamePlayMode::Mobile);
    engine::GameObject* weapon = engine::GameObject::Create("OneShot", &Right().transform());
    auto* gun = weapon->AddComponent<OneShotGun>();
    weapon->SetActive(false);
    // Takes the place of the hand's ice gun, so ActivateIceGun brings up this gun. It was switched
    // off first, so that being active afterwards is the work of the activation.
    Right().m_icegun = gun;
    Phone().ActivateIceGun();
    ASSERT_TRUE(weapon->activeSelf());
    game->TriggerPressed();
    Seconds(0.1f);
    EXPECT_EQ(gun->shots, 1);
    // The shot is counted although no snowball is thrown: the gun fires in place of the hand.
    EXPECT_EQ(Balls(), 0);
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(Phone().HasWeapon());
    EXPECT_FALSE(weapon->activeSelf());
    EXPECT_TRUE(Right().Glove()->activeSelf());
    // The hand has let go of the gun's event as well; a listener left behind would answer for a
    // gun no longer held.
    EXPECT_FALSE(gun->OutOfAmmo.HasListeners());
}

TEST_F(HandHolding, ResetAmmoEmptiesOnlyTheSnowGuns) {
    Start(GamePlayMode::Mobile);
    for (Gun* gun : {Right().GetSnowgun(), Right().GetTripleSnowgun(), Right().GetIcegun(), Right().GetRocketgun()}) {
        // The same amount in all four, so a 0 or a 12 afterwards tells directly which guns the
        // reset reached.
        gun->SetAmmo(12);
    }
    Phone().ResetAmmo();
    EXPECT_EQ(Right().GetSnowgun()->Ammo(), 0);
    EXPECT_EQ(Right().GetTripleSnowgun()->Ammo(), 0);
    EXPECT_EQ(Right().GetIcegun()->Ammo(), 12);
    EXPECT_EQ(Right().GetRocketgun()->Ammo(), 12);
}

TEST_F(HandHolding, TheShieldBelongsToTheLeftHandAndRemovingNoWeaponDoesNothing) {
    Start(GamePlayMode::Mobile);
    EXPECT_TRUE(Phone().Left->HasShield());
    EXPECT_FALSE(Right().HasShield());
    EXPECT_EQ(Phone().GetShield(), Phone().Left->GetShield());
    EXPECT_FALSE(Phone().ShieldIsActive());
    // The glove is in hand, so there is no weapon to take away, and the call must not hide the
    // glove.
    Right().RemoveWeapon();
    EXPECT_EQ(Shown(Right()), std::vector<std::string>{"Glove"});
}

TEST_F(HandHolding, AThrowPlaysTheGlovesThrowAndLeavesFromTheRightHandAlongTheView) {
    Start(GamePlayMode::Mobile);
    game->TriggerPressed();
    // True straight after the press, before a frame has run. The animation is checked one frame
    // later and the ball two frames after that.
    EXPECT_TRUE(Phone().isThrowing());
    Frames(1);
    EXPECT_TRUE(Right().Glove()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("Throw"));
    Frames(2);
    ASSERT_EQ(Balls(), 1);
    // Indexing is valid because the ASSERT above has found exactly one ball.
    Snowball* ball = engine::FindObjectsOfType<Snowball>()[0];
    Frames(2);
    const engine::Vector3 velocity = ball->m_rigidBody->velocity();
    // The view looks along +z, so the speed must lie there. Almost no x speed means the ball flies
    // parallel to the view although it starts at the hand beside it.
    EXPECT_GT(velocity.z, 15.0f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.01f);
    EXPECT_EQ(Shots(), 1);
}

}  // namespace
}  // namespace rigtest
