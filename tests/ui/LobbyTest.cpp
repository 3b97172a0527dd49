/*
 * Tests the real lobby from its first frame: the boot set-up, the two scene selectors, the
 * characters, the menu pages and the logo that breaks apart. The fixture has already built the
 * scene and stepped one frame, so a test starts by aiming the scripted controller, queueing a key
 * or calling a component directly, then steps frames and checks the result. Timed checks rely on
 * frames of exactly 1/32 s, so counts of frames stand for exact times. The view and boot pointers
 * belong to the loaded scene and must be looked up again after a reload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/LobbyFixture.h"
#include "content/LobbyScene.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/time/Time.h"
#include "engine/ui/VRPointerInputModule.h"
#include "player/XRMobileInput.h"
#include "services/IPlatformService.h"
#include "ui/Boot.h"
#include "ui/BootCharacter.h"
#include "ui/BootSelector.h"
#include "ui/MainButtons.h"
#include "ui/MainMenuController.h"
#include "ui/MainMenuView.h"
#include "ui/logodestroy.h"

namespace {

using engine::GameObject;
using engine::Vector3;

using lobbytest::kFrame;

// The real lobby, with the headset controller driven by a script.
class LobbyTest : public lobbytest::LobbyWorld {
protected:
    // The base constructor has loaded the lobby and run a frame by now, so both objects can be
    // found.
    LobbyTest() {
        view = engine::FindObjectOfType<MainMenuView>();
        boot = engine::FindObjectOfType<Boot>();
    }

    // One animator for each character in the scene, in the order of the search.
    std::vector<engine::Animator*> CharacterAnimators() const {
        std::vector<engine::Animator*> animators;
        for (BootCharacter* character : engine::FindObjectsOfType<BootCharacter>()) {
            animators.push_back(character->GetComponent<engine::Animator>());
        }
        return animators;
    }

    MainMenuView* view = nullptr;
    Boot* boot = nullptr;
};

TEST_F(LobbyTest, BootPutsTheRigWithItsLaserInTheSceneAndStartsTheMusic) {
    // Stops here if the lobby has no boot object, since every line below reads through it.
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(boot->Rig(), nullptr);
    ASSERT_NE(boot->Input(), nullptr);
    EXPECT_EQ(boot->_menuController->Player(), boot->Rig());
    EXPECT_TRUE(boot->_menuMusic->isPlaying());
    ASSERT_NE(boot->PlatformService(), nullptr);
    EXPECT_NE(boot->PlatformService()->CurrentUser(), nullptr);
    auto* laser = boot->Rig()->GetComponentInChildren<engine::sdk::LaserPointer>();
    // The input module must use the rig's own laser; with another pointer, aiming the controller
    // would not reach the interface.
    EXPECT_EQ(engine::VRPointerInputModule::pointer(), laser);
    EXPECT_TRUE(laser->isActiveAndEnabled());
}

// The laser rests on the town's selector for one second, then leaves it for one second.
TEST_F(LobbyTest, ASelectorTakesItsFocusedPoseInOneSecondAndIsBackAtRestOneSecondAfterLeaving) {
    BootSelector& selector = *view->_homeTownSelector;
    // The rest pose has to be read before the laser enters, because the selector scales and turns
    // from then on.
    const Vector3 rest = selector.transform().localScale();
    const engine::Quaternion restRotation = selector.transform().rotation();
    // The frame in which the laser enters already counts the first 1/32 s.
    PointAt(selector.transform().position());
    Frames(1);
    ASSERT_TRUE(selector.inFocus());
    // With the entering frame this makes 31/32 s, one frame short of the end.
    Frames(30);
    EXPECT_LT(selector.timer(), 1.0f);
    Frames(1);
    // An exact comparison works because 1/32 is a power of two: 32 additions give 1 without
    // rounding.
    EXPECT_EQ(selector.timer(), 1.0f);
    EXPECT_EQ(selector.transform().localScale(), rest * selector.scaleFactor);
    // The direction from the camera to the selector. A dot product of 1 with its forward axis
    // means that it faces directly away.
    const Vector3 away = glm::normalize(selector.transform().position() - engine::Camera::main()->transform().position());
    EXPECT_NEAR(glm::dot(selector.transform().forward(), away), 1.0f, 1e-5f) << "its back to the camera";
    EXPECT_FALSE(view->_woodlandsSelector->inFocus());

    PointAway();
    Frames(1);
    ASSERT_FALSE(selector.inFocus());
    // The leaving frame has already taken off 1/32 s, so after these 30 the timer stands at 1/32
    // and the next frame brings it to exactly 0.
    Frames(30);
    EXPECT_GT(selector.timer(), 0.0f);
    Frames(1);
    EXPECT_EQ(selector.timer(), 0.0f);
    EXPECT_EQ(selector.transform().localScale(), rest);
    EXPECT_LT(engine::Quat::Angle(selector.transform().rotation(), restRotation), 1e-3f);
}

TEST_F(LobbyTest, EnteringASelectorSetsEveryCharactersReactionAndLeavingStopsItsEffect) {
    BootSelector& selector = *view->_woodlandsSelector;
    int selected = 0;
    int deselected = 0;
    // The counter's address serves as the subscriber's key, so each handler is registered under
    // its own.
    selector.Selected.Subscribe(&selected, [&](const void* sender, const engine::EmptyEventArgs&) {
        EXPECT_EQ(sender, &selector);
        ++selected;
    });
    selector.Deselected.Subscribe(&deselected, [&](const void*, const engine::EmptyEventArgs&) { ++deselected; });
    const std::vector<engine::Animator*> animators = CharacterAnimators();
    ASSERT_EQ(animators.size(), 3u);
    // Started by hand, so that there is a running effect for the exit to stop.
    selector.selectionFX->Play();

    // Called directly instead of through the laser, so the triggers can be read before a frame
    // consumes them.
    selector.OnPointerEnterEvent();
    for (const engine::Animator* animator : animators) EXPECT_TRUE(animator->IsTriggerSet("Reaction"));
    // The animators take the trigger in this frame: the state changes and the trigger is cleared,
    // so the reaction does not repeat.
    Frames(1);
    for (const engine::Animator* animator : animators) {
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Reaction"));
        EXPECT_FALSE(animator->IsTriggerSet("Reaction")) << "one reaction each";
    }
    selector.OnPointerExitEvent();
    EXPECT_FALSE(selector.selectionFX->isEmitting());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(deselected, 1);
}

TEST_F(LobbyTest, TheCharactersHeadsFollowTheReticleWithAQuarterSecondLag) {
    PointAt(view->_homeTownSelector->transform().position());
    Frames(1);
    const Vector3 reticle = boot->Input()->ReticlePosition();
    const BootCharacter& character = *engine::FindObjectsOfType<BootCharacter>().front();
    // The gap is measured after the laser has settled on the selector, so only the lag is left to
    // close.
    const float before = glm::length(character.lookatPosition() - reticle);
    Frames(8);
    const float after = glm::length(character.lookatPosition() - boot->Input()->ReticlePosition());
    // Each frame closes kFrame × 4 of the gap: a quarter second closes about two thirds of it.
    EXPECT_LT(after, before * 0.4f);
    // Eight frames leave 0.875 to the eighth power, about 0.34 of the gap. The lower bound fails
    // if the heads snap to the reticle, the upper one if they follow too slowly.
    EXPECT_GT(after, before * 0.2f);
    EXPECT_EQ(character.GetComponent<engine::Animator>()->lookAtWeight(), 1.0f);
}

// Each selector's play button, pressed with the laser, fades the lobby out and loads its scene.
TEST_F(LobbyTest, ThePlayButtonsLoadTheTownAndSurvival) {
    for (const int scene : {1, 2}) {
        // The pass before ended in another scene, so the lobby is loaded afresh. That destroys the
        // old view, which is why it is searched for again below.
        world.LoadSceneNow(0);
        Frames(1);
        view = engine::FindObjectOfType<MainMenuView>();
        const BootSelector& selector = scene == 1 ? *view->_homeTownSelector : *view->_woodlandsSelector;
        const GameObject* button = nullptr;
        // Looks only at the selector's direct children.
        for (const engine::Transform* child : selector.transform().children()) {
            if (child->gameObject().name() == "PlayButton") button = &child->gameObject();
        }
        ASSERT_NE(button, nullptr);
        PointAt(button->transform().position());
        // Puts the laser on the button a frame before the press is seen.
        Frames(1);
        Click();
        // Waits for the fade and the load, but at most 96 frames or three seconds, so a button
        // that does nothing fails the check instead of hanging the test.
        for (int frame = 0; frame < 96 && world.activeSceneIndex() == 0; ++frame) Frames(1);
        EXPECT_EQ(world.activeSceneIndex(), scene);
    }
}

TEST_F(LobbyTest, APageOutsideTheListHidesEveryListedPageAndShowsItself) {
    auto* pages = engine::FindObjectOfType<MainButtons>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->menuObjects.size(), 2u);
    GameObject* stray = GameObject::Create("Stray");
    // Hidden beforehand, so that its being active later is the work of the selection.
    stray->SetActive(false);
    pages->SelectMenuItem(stray);
    for (const auto& page : pages->menuObjects) EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(stray->activeSelf());
    // A listed page follows the same path: the other one is hidden and this one shown, though the
    // call before had hidden both.
    pages->SelectMenuItem(pages->menuObjects[1].get());
    EXPECT_FALSE(pages->menuObjects[0]->activeSelf());
    EXPECT_TRUE(pages->menuObjects[1]->activeSelf());
}

TEST_F(LobbyTest, PressingDBreaksTheLogoApartOnePartAtATimeEachWithAnEffectThatGoesTwoSecondsLater) {
    auto* logo = engine::FindObjectOfType<logodestroy>();
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->goList.size(), static_cast<std::size_t>(LobbyScene::LogoParts));
    // A destroyed part leaves its entry in the list as an empty reference, so the live entries are
    // counted, not the list's size.
    const auto partsLeft = [logo] {
        int left = 0;
        for (const auto& part : logo->goList) left += part ? 1 : 0;
        return left;
    };
    // Counts instances of the effect by the name that a clone gets, which leaves out the other
    // particle systems in the lobby.
    const auto effects = [] {
        int count = 0;
        for (const engine::ParticleSystem* system : engine::FindObjectsOfType<engine::ParticleSystem>()) {
            count += system->gameObject().name() == "LogoBreak(Clone)" ? 1 : 0;
        }
        return count;
    };
    script->Tap(Next(), engine::KeyCode::D);
    // This frame only starts the breaking; the first part goes four frames later.
    Frames(1);
    EXPECT_TRUE(logo->breaking());
    // 0.1 s is just over three frames of 1/32 s: a part every fourth frame.
    for (int part = 1; part <= LobbyScene::LogoParts; ++part) {
        Frames(3);
        EXPECT_EQ(partsLeft(), LobbyScene::LogoParts - part + 1);
        Frames(1);
        EXPECT_EQ(partsLeft(), LobbyScene::LogoParts - part) << part;
        EXPECT_EQ(effects(), part);
    }
    EXPECT_FALSE(logo->breaking());
    // The first effect appeared 36 frames ago; 2 s are 64 frames.
    Frames(64 - 36);
    // The first effect has just reached its two seconds. The second came four frames after it and
    // is still there, so exactly one is missing.
    EXPECT_EQ(effects(), LobbyScene::LogoParts - 1);
    script->Tap(Next(), engine::KeyCode::D);
    // The last effect came 28 frames before this wait and needs 36 more, so 40 are enough for all
    // to go. A second break would have left new effects behind.
    Frames(40);
    EXPECT_EQ(effects(), 0);
    EXPECT_FALSE(logo->breaking()) << "D once every part is gone does nothing";
}

}  // namespace
