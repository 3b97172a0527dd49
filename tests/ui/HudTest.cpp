/*
 * Covers the interface during play: the counters, the hit flash, the vignette, the message line,
 * the popups and the menu board that the truck brings. Each test loads a scene for levels or
 * survival, sets the game's state directly, calls the interface and reads the widgets back.
 * Effects that last are coroutines, so the tests step time to just before and just after the
 * moment a change is due. Several checks come right after a call with no time stepped, because the
 * first part of the effect must already be done by then.
 */
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "actors/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Checkpoint.h"
#include "game/SpawnManager.h"
#include "ui/HUDPopup.h"
#include "ui/Localization.h"

namespace uitest {
namespace {

engine::GameObject* OverlayChild(const PlayerController& rig, int index) {
    return &rig.hudImageCanvasGroup->transform().GetChild(index)->gameObject();
}

// Compares whole names, so instances of a prefab are found only with the "(Clone)" at the end.
int CountNamed(const std::string& name) {
    int count = 0;
    for (const auto& object : engine::World::Current().objects()) count += object->name() == name ? 1 : 0;
    return count;
}

TEST_F(InterfaceTest, LevelCountersReadTheRunAndTheScheduledEnemies) {
    LoadScene({.levels = 3});
    const engine::Template& enemy =
        engine::Resources::Register("Tests/HudEnemy", [](engine::GameObject& root) { root.AddComponent<Enemy>(); });
    const engine::Template& prop = engine::Resources::Register("Tests/HudProp", [](engine::GameObject&) {});
    SpawnManager::Wave& wave = game->spawnManager->waves[1];
    // Three of the four entries release an enemy and the prop does not, which gives the 3 in
    // "2/3".
    for (const engine::Template* spawned : {&enemy, &prop, &enemy, &enemy}) {
        wave.spawnPoints.emplace_back().spawnObject = spawned;
    }
    game->spawnManager->currentWaveIndex = 1;
    game->DynamicData.levelIndex = 1;
    WaveData& run = *game->CurrentRun();
    run.lives = 7;
    run.enemiesLeft = 2;
    run.score = 1234;
    Gui().UpdateTexts();
    EXPECT_EQ(Gui().textLives->text(), "7");
    EXPECT_EQ(Gui().textEnemiesLeft->text(), "2/3") << "only the entries that release an enemy count";
    // The level index counts from zero and is shown from one, so index 1 reads as 2.
    EXPECT_EQ(Gui().textScore->text(),
              Localization::Get("Level-Scoreboard-Key") + " 2   " + Localization::Get("Scoreboard-Score-Key") + " 1234");
}

TEST_F(InterfaceTest, SurvivalCountersReadTheCheckpointsKillsAndLeaveTheScore) {
    LoadScene({.survival = true, .checkpoints = 3});
    auto* checkpoint = game->checkpoints->GetChild(1)->gameObject().AddComponent<Checkpoint>();
    // The total is the waves times the enemies in each: 3 * 5 = 15.
    checkpoint->waveAmount = 5;
    checkpoint->numberOfWaves = 3;
    game->currentCheckpoint = 1;
    game->survivalEnemiesKilled = 4;
    game->CurrentRun()->lives = 6;
    // A marker text that would be overwritten if survival updated the score as the levels do.
    Gui().textScore->SetText("kept");
    Gui().UpdateTexts();
    EXPECT_EQ(Gui().textLives->text(), "6");
    EXPECT_EQ(Gui().textEnemiesLeft->text(), "4 / 15");
    EXPECT_EQ(Gui().textScore->text(), "kept");
}

TEST_F(InterfaceTest, TheBoardShowsForPlayAndHidesForTheMenu) {
    LoadScene();
    EXPECT_FLOAT_EQ(Gui().hudBoardCanvasGroup->alpha(), 0.0f);
    Gui().ShowBoard();
    EXPECT_FLOAT_EQ(Gui().hudBoardCanvasGroup->alpha(), 1.0f);
    Gui().HideBoard();
    EXPECT_FLOAT_EQ(Gui().hudBoardCanvasGroup->alpha(), 0.0f);
}

TEST_F(InterfaceTest, AHitLightsTheImageOfItsSideAndTheLives) {
    struct Case {
        HudHitDirection direction;
        std::vector<int> lit;
    };
    // The last case is a value with no image of its own: no image lights, yet the overlay and the
    // lives still show.
    const Case cases[] = {{HudHitDirection::Center, {0}},
                          {HudHitDirection::Left, {2}},
                          {HudHitDirection::Right, {1}},
                          {static_cast<HudHitDirection>(7), {}}};
    LoadScene();
    game->CurrentRun()->lives = 4;
    // The hits follow each other with no time between them, so each one must also put out the
    // image lit by the one before.
    for (const Case& c : cases) {
        Gui().HUDHit(c.direction);
        EXPECT_EQ(LitHitImages(), c.lit) << static_cast<int>(c.direction);
        EXPECT_TRUE(OverlayShown());
        EXPECT_EQ(Rig().hudHeartText->text(), "4");
    }
    Seconds(0.6f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Gui().FlashingHit());
}

// If the first hit's flash kept running, its end would hide the overlay in the middle of the
// second. The overlay is still up 0.4 s after the second hit and gone at 0.52 s.
TEST_F(InterfaceTest, ANewHitRestartsTheFlashForAFullDuration) {
    LoadScene();
    Gui().HUDHit(HudHitDirection::Left);
    Seconds(0.2f);
    Gui().HUDHit(HudHitDirection::Right);
    Seconds(0.4f);
    EXPECT_TRUE(OverlayShown()) << "0.6 s after the first hit, 0.4 s after the second";
    EXPECT_EQ(LitHitImages(), std::vector<int>{1});
    EXPECT_EQ(Gui().FlashingHit(), HudHitDirection::Right);
    Seconds(0.12f);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(InterfaceTest, TheVignetteFadesInInRealTimeAndOutWithItsCleanUp) {
    LoadScene({.survival = true, .checkpoints = 3});
    Gui().moveCanvas->SetActive(true);
    // Freezing the game shows that the fade counts real time, as a fade on game time would not
    // move at all.
    engine::Time::SetTimeScale(0.0f);
    Gui().ShowVignette();
    EXPECT_TRUE(OverlayShown());
    // Children 4 and 5 give way to child 6 while the vignette is up, and the clean-up below swaps
    // them back.
    EXPECT_FALSE(OverlayChild(Rig(), 4)->activeSelf());
    EXPECT_FALSE(OverlayChild(Rig(), 5)->activeSelf());
    EXPECT_TRUE(OverlayChild(Rig(), 6)->activeSelf());
    EXPECT_GT(OverlayChild(Rig(), 6)->transform().localScale().x, 9.0f) << "from ten times its size, one step in";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Rig().hudImageCanvasGroup->alpha(), 1.0f) << "in, though the game is frozen";
    EXPECT_FALSE(Gui().stopHideVignetteRoutine);
    Gui().StartCoroutine(Gui().HideVignetteRoutine(1.0f));
    Seconds(0.5f);
    EXPECT_TRUE(OverlayShown()) << "half way out";
    Seconds(0.6f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(OverlayChild(Rig(), 6)->activeSelf());
    EXPECT_TRUE(OverlayChild(Rig(), 4)->activeSelf());
    EXPECT_TRUE(OverlayChild(Rig(), 5)->activeSelf());
    EXPECT_FALSE(Gui().moveCanvas->activeSelf());
    // The canvas is hidden by being switched off, with its alpha back at 1, so that it is visible
    // when it is next switched on.
    EXPECT_FLOAT_EQ(Gui().moveCanvas->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
}

// The fade-in is still running at 0.1 s when the fade-out starts. No time is stepped after that,
// so the whole clean-up has to happen inside the StartCoroutine call.
TEST_F(InterfaceTest, AFadeOutThatMeetsAFadeInCleansUpAtItsFirstStep) {
    LoadScene();
    Gui().ShowVignette();
    Seconds(0.1f);
    Gui().StartCoroutine(Gui().HideVignetteRoutine(1.0f));
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(OverlayChild(Rig(), 6)->activeSelf());
    EXPECT_TRUE(OverlayChild(Rig(), 4)->activeSelf());
    EXPECT_TRUE(OverlayChild(Rig(), 5)->activeSelf());
}

TEST_F(InterfaceTest, AMessageShowsOnTheLineForThreeSecondsAndTheEarlierOneHidesALaterOne) {
    LoadScene();
    Gui().HUDMessage("Throw at the elves!");
    EXPECT_EQ(Rig().hudMessageText->text(), "Throw at the elves!");
    EXPECT_TRUE(Active(Rig().hudMessageCanvasGroup));
    Seconds(1.0f);
    Gui().HUDMessage("Recentered");
    EXPECT_EQ(Rig().hudMessageText->text(), "Recentered");
    // This is 3.1 s after the first message but only 2.1 s after the second, so the second one is
    // cut short by the first one's timer.
    Seconds(2.1f);
    EXPECT_FALSE(Active(Rig().hudMessageCanvasGroup)) << "the first message's end hides the line";
}

TEST_F(InterfaceTest, ThePopupTakesItsLocalisedTextAfterItsDelayAndAbortsSlowMotion) {
    LoadScene();
    game->isSlowmotion = true;
    Gui().HUDPopupMessage("Tutorial-Throw-Key", "", 0.5f);
    // The delay is 0.5 s, so there is no popup at 0.3 s and one at 0.6 s.
    Seconds(0.3f);
    EXPECT_EQ(engine::FindObjectOfType<HUDPopup>(), nullptr);
    Seconds(0.3f);
    HUDPopup* popup = engine::FindObjectOfType<HUDPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message->text(), "Tutorial-Throw-Key");
    EXPECT_FALSE(popup->tutorialImage->enabled()) << "no picture";
    EXPECT_TRUE(popup->wasInSlowMotion);
    EXPECT_FALSE(game->isSlowmotion);

    // The first popup is removed from its root down so that the next one starts alone. Slow motion
    // has already been ended by then, which is why the second popup records none.
    engine::Destroy(&popup->transform().root().gameObject());
    Gui().HUDPopupMessage("Tutorial-Shield-Key", "ShieldPicture", 0.0f);
    Frames(1);
    popup = engine::FindObjectsOfType<HUDPopup>().back();
    EXPECT_EQ(popup->tutorialImage->sprite(), "ShieldPicture");
    EXPECT_TRUE(popup->tutorialImage->enabled());
    EXPECT_FALSE(popup->wasInSlowMotion);
}

// Two conditions block the popup: a tutorial popup being looked at, and a quit popup that is
// already open. The second call in a row therefore adds no further copy.
TEST_F(InterfaceTest, TheQuitPopupOpensOnceAndNotOverATutorialPopup) {
    LoadScene();
    game->isLookingAtPopup = true;
    Gui().ShowQuitToMenuPopup();
    EXPECT_EQ(CountNamed("QuitToMenuPopup(Clone)"), 0);
    EXPECT_FALSE(game->QuitToMenuIsOpen());
    game->isLookingAtPopup = false;
    Gui().ShowQuitToMenuPopup();
    Gui().ShowQuitToMenuPopup();
    EXPECT_EQ(CountNamed("QuitToMenuPopup(Clone)"), 1);
    EXPECT_TRUE(game->QuitToMenuIsOpen());
}

// Survival uses a prefab of its own, placed at the checkpoint that the player has reached, here
// the one with index 2.
TEST_F(InterfaceTest, InSurvivalTheQuitPopupStandsAtTheCurrentCheckpoint) {
    LoadScene({.survival = true, .checkpoints = 3});
    game->currentCheckpoint = 2;
    Gui().ShowQuitToMenuPopup();
    engine::GameObject* popup = engine::GameObject::Find("QuitToMenuPopupSurvival(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().position(), game->checkpoints->GetChild(2)->position());
}

TEST_F(InterfaceTest, TheTruckBringsTheBoardAfterTwoSecondsAndTakesItAway) {
    LoadScene();  // the hub opens the menu at its start
    Seconds(1.9f);
    EXPECT_FALSE(Active(Gui().canvas));
    EXPECT_FALSE(Gui().IsInteractable());
    // Together with the first wait this makes 2.3 s, which leaves 0.3 s for the board to fade in
    // fully after the truck's two seconds.
    Seconds(0.4f);
    EXPECT_TRUE(Active(Gui().canvas));
    EXPECT_FLOAT_EQ(Gui().canvas->alpha(), 1.0f);
    EXPECT_TRUE(Gui().IsInteractable());

    Gui().StartCoroutine(Gui().TruckAnimAway());
    // Input is cut off as soon as the truck starts to leave, before the board has faded, so that
    // no button can be pressed on the way out.
    EXPECT_FALSE(Gui().IsInteractable());
    Seconds(0.3f);
    EXPECT_FALSE(Active(Gui().canvas));
    EXPECT_FLOAT_EQ(Gui().canvas->alpha(), 0.0f);
}

TEST_F(InterfaceTest, InSurvivalTheBoardIsUsableAtOnce) {
    LoadScene({.survival = true, .checkpoints = 3});
    // Switched off first, so that the check below shows it was the truck's entrance that turned it
    // on.
    Gui().survivalUI->SetActive(false);
    Gui().StartCoroutine(Gui().TruckAnimEnter());
    EXPECT_TRUE(Gui().IsInteractable());
    EXPECT_TRUE(Active(Gui().survivalUI));
    EXPECT_FALSE(Active(Gui().canvas)) << "the board and the truck stay";
}

}  // namespace
}  // namespace uitest
