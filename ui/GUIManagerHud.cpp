/*
 * Drives what the player sees while a level runs: the score board, the hit flash, the comfort
 * vignette, message lines, pop-ups and the truck with its menu board. Rig() and Run() look the
 * player's rig and the current run up anew at each use, and a missing one makes the step do
 * nothing. Effects that last longer than a frame are coroutines that set alpha each frame and then
 * force the end state. The hit flash and the vignette share one overlay canvas group on the rig,
 * so each sets up the overlay's images itself before showing it.
 */
#include <array>
#include <string>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "game/WaveData.h"
#include "player/PlayerController.h"
#include "ui/GUIManager.h"
#include "ui/HUDPopup.h"
#include "ui/Localization.h"
#include "ui/SuperMessage.h"

namespace {

constexpr float kHudMessageSeconds = 3.0f;
constexpr float kVignetteFadeIn = 0.5f;
constexpr float kBoardFade = 0.2f;
constexpr float kTruckArrival = 2.0f;
// The overlay's children: 4 and 5 give way to the vignette, 6 is the vignette.
constexpr int kOverlayGivesWayA = 4;
constexpr int kOverlayGivesWayB = 5;
constexpr int kOverlayVignette = 6;
// The vignette is set to ten times its size before its fade starts, and ShowVignetteRoutine
// shrinks it towards a scale of 1 so that it closes in on the view.
constexpr engine::Vector3 kVignetteStartScale(10.0f);

// Null both when there is no game and when the game has no player yet, so callers need just one
// test before they touch the HUD parts.
PlayerController* Rig() {
    const Game* game = Game::instance.get();
    return game ? game->Player() : nullptr;
}

const WaveData* Run() {
    Game* game = Game::instance.get();
    return game ? game->CurrentRun() : nullptr;
}

void ShowLives(const PlayerController& rig) {
    if (const WaveData* run = Run(); run && rig.hudHeartText) rig.hudHeartText->SetText(std::to_string(run->lives));
}

void HideHitImages(const PlayerController& rig) {
    for (const auto& image : rig.hudHitImages) {
        if (image) image->gameObject().SetActive(false);
    }
}

// Gives null when the rig has no overlay group or GetChild finds nothing at the index, which lets
// SetOverlayChildActive skip a child the scene lacks.
engine::GameObject* OverlayChild(const PlayerController& rig, int index) {
    if (!rig.hudImageCanvasGroup) return nullptr;
    engine::Transform* child = rig.hudImageCanvasGroup->transform().GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

void SetOverlayChildActive(const PlayerController& rig, int index, bool active) {
    if (engine::GameObject* child = OverlayChild(rig, index)) child->SetActive(active);
}

// The image of hudHitImages that a side lights: the centre 0, a hit from the left 2, from the
// right 1; none for a value outside the enumeration.
int HitImageIndex(HudHitDirection direction) {
    switch (direction) {
        case HudHitDirection::Center: return 0;
        case HudHitDirection::Left: return 2;
        case HudHitDirection::Right: return 1;
    }
    return -1;
}

// Enemies the current schedule entry releases: its spawn points whose template carries an Enemy.
int ScheduledEnemies(const Game& game) {
    SpawnManager* spawner = game.spawnManager.get();
    const SpawnManager::Wave* wave = spawner ? spawner->currentWave() : nullptr;
    if (!wave) return 0;
    int count = 0;
    for (const auto& point : wave->spawnPoints) count += point.IsEnemy() ? 1 : 0;
    return count;
}

// The checkpoint is looked up by child order under game.checkpoints, so currentCheckpoint is a
// sibling index and reordering those children changes which one is found.
const Checkpoint* CurrentCheckpoint(const Game& game) {
    if (!game.checkpoints) return nullptr;
    engine::Transform* child = game.checkpoints->GetChild(game.currentCheckpoint);
    return child ? child->GetComponent<Checkpoint>() : nullptr;
}

}  // namespace

// --- heads-up board -------------------------------------------------------------------------------

void GUIManager::UpdateTexts() {
    Game* game = Game::instance.get();
    const WaveData* run = Run();
    if (!game || !run) return;
    if (textLives) textLives->SetText(std::to_string(run->lives));
    const int scheduled = ScheduledEnemies(*game);
    if (game->survivalMode) {
        const Checkpoint* checkpoint = CurrentCheckpoint(*game);
        // The survival goal is waves times enemies per wave: a checkpoint with waveAmount 5 and
        // numberOfWaves 3 needs 15, so four kills read "4 / 15". Without a checkpoint the goal
        // shows as 0.
        const int needed = checkpoint ? checkpoint->waveAmount * checkpoint->numberOfWaves : 0;
        if (textEnemiesLeft) {
            textEnemiesLeft->SetText(std::to_string(game->survivalEnemiesKilled) + " / " + std::to_string(needed));
        }
        // Survival leaves before the score line, so textScore keeps whatever it held in that mode.
        return;
    }
    if (textEnemiesLeft) textEnemiesLeft->SetText(std::to_string(run->enemiesLeft) + "/" + std::to_string(scheduled));
    if (textScore) {
        // Built in kept storage: the board is rewritten at every hit the player takes.
        static const std::string levelKey = "Level-Scoreboard-Key";
        static const std::string scoreKey = "Scoreboard-Score-Key";
        static std::string line;
        // assign() overwrites the last text but keeps the string's capacity, so repeated calls
        // rarely allocate. Level index 2 with a score of 150 gives the level label, "3", three
        // spaces, the score label and "150".
        line.assign(Localization::Get(levelKey))
            .append(" ")
            .append(std::to_string(game->DynamicData.levelIndex + 1))
            .append("   ")
            .append(Localization::Get(scoreKey))
            .append(" ")
            .append(std::to_string(run->score));
        textScore->SetText(line);
    }
}

// Showing and hiding the board changes its alpha alone; the object stays active, so UpdateTexts
// can go on writing to it while it is invisible.
void GUIManager::ShowBoard() {
    if (hudBoardCanvasGroup) hudBoardCanvasGroup->SetAlpha(1.0f);
}

void GUIManager::HideBoard() {
    if (hudBoardCanvasGroup) hudBoardCanvasGroup->SetAlpha(0.0f);
}

// --- hit flash ------------------------------------------------------------------------------------

void GUIManager::HUDHit(HudHitDirection direction) {
    // The old flash has to end first. Left running, it would write its own alpha to the same
    // overlay and switch the overlay off in the middle of the new flash.
    StopCoroutine(m_hitFlash);
    m_hitFlashDirection = direction;
    m_hitFlash = StartCoroutine(HUDHitRoutine(direction));
}

std::optional<HudHitDirection> GUIManager::FlashingHit() const {
    // HUDHitRoutine does not clear the handle when it finishes, so a set handle alone proves
    // nothing; the scheduler is asked whether the routine still runs.
    if (!m_hitFlash || !engine::World::Current().routines().IsRunning(m_hitFlash)) return std::nullopt;
    return m_hitFlashDirection;
}

engine::Routine GUIManager::HUDHitRoutine(HudHitDirection direction) {
    const engine::Ref<PlayerController> rig = Rig();
    const engine::Ref<engine::CanvasGroup> overlay = rig ? rig->hudImageCanvasGroup : nullptr;
    if (rig) {
        ShowLives(*rig);
        // The overlay is off while the images are swapped and comes back on once the one image for
        // this direction is lit.
        if (overlay) overlay->gameObject().SetActive(false);
        HideHitImages(*rig);
        const int image = HitImageIndex(direction);
        // Rejects the -1 of an unknown direction as well as a rig whose image list is shorter than
        // expected; the flash then runs with no side image.
        if (image >= 0 && image < static_cast<int>(rig->hudHitImages.size()) && rig->hudHitImages[image]) {
            rig->hudHitImages[image]->gameObject().SetActive(true);
        }
        if (overlay) overlay->gameObject().SetActive(true);
    }
    float timer = 0.0f;
    while (timer < hudHitDuration) {
        // The curve is read over 0 to just under 1, whatever the duration. A duration of zero
        // never enters the loop, so the division is never by zero.
        if (overlay) overlay->SetAlpha(hudImageCurve.Evaluate(timer / hudHitDuration));
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (overlay && overlay->gameObject().activeSelf()) overlay->gameObject().SetActive(false);
}

// --- comfort vignette -----------------------------------------------------------------------------

void GUIManager::ShowVignette() {
    PlayerController* rig = Rig();
    if (!rig) return;
    HideHitImages(*rig);
    ShowLives(*rig);
    // Alpha drops to zero before the object is switched on, so the overlay cannot appear for a
    // frame at the strength an earlier effect left behind.
    if (rig->hudImageCanvasGroup) {
        rig->hudImageCanvasGroup->SetAlpha(0.0f);
        rig->hudImageCanvasGroup->gameObject().SetActive(true);
    }
    SetOverlayChildActive(*rig, kOverlayGivesWayA, false);
    SetOverlayChildActive(*rig, kOverlayGivesWayB, false);
    if (engine::GameObject* vignette = OverlayChild(*rig, kOverlayVignette)) {
        vignette->SetActive(true);
        vignette->transform().SetLocalScale(kVignetteStartScale);
    }
    StartCoroutine(ShowVignetteRoutine(kVignetteFadeIn));
}

engine::Routine GUIManager::ShowVignetteRoutine(float duration) {
    const engine::Ref<PlayerController> rig = Rig();
    const engine::Ref<engine::CanvasGroup> overlay = rig ? rig->hudImageCanvasGroup : nullptr;
    const engine::Ref<engine::GameObject> vignette = rig ? OverlayChild(*rig, kOverlayVignette) : nullptr;
    float timer = 0.0f;
    // This flag is shared with HideVignetteRoutine, which leaves its fade loop at its next check
    // while the flag is up. It is lowered again once this fade-in ends.
    stopHideVignetteRoutine = true;
    if (overlay) overlay->SetAlpha(0.0f);
    while (timer < duration) {
        timer += engine::Time::unscaledDeltaTime();
        const float t = timer / duration;
        // Each step starts from the current alpha rather than from 0, so the fade runs ahead of a
        // straight line: with t at 0.2 and then 0.4, alpha goes to 0.2 and then to 0.2 + 0.8 * 0.4
        // = 0.52. Unscaled time keeps it moving while game time is slowed.
        if (overlay) overlay->SetAlpha(engine::Mathf::Lerp(overlay->alpha(), 1.0f, t));
        if (vignette) {
            engine::Transform& scale = vignette->transform();
            scale.SetLocalScale(engine::Vec3::Lerp(scale.localScale(), engine::Vector3(1.0f), t));
        }
        co_await engine::NextFrame();
    }
    stopHideVignetteRoutine = false;
    if (overlay) overlay->SetAlpha(1.0f);
}

// Fades the overlay and the movement hint out together, then restores the overlay's children to
// the layout that hit flashes expect.
engine::Routine GUIManager::HideVignetteRoutine(float duration) {
    const engine::Ref<PlayerController> rig = Rig();
    const engine::Ref<engine::CanvasGroup> overlay = rig ? rig->hudImageCanvasGroup : nullptr;
    const engine::Ref<engine::CanvasGroup> hint = moveCanvas ? moveCanvas->GetComponent<engine::CanvasGroup>() : nullptr;
    float timer = 0.0f;
    if (overlay) overlay->SetAlpha(1.0f);
    while (timer < duration) {
        if (hint) hint->SetAlpha(engine::Mathf::Lerp(hint->alpha(), 0.0f, timer / duration));
        timer += engine::Time::unscaledDeltaTime();
        if (overlay) overlay->SetAlpha(engine::Mathf::Lerp(overlay->alpha(), 0.0f, timer / duration));
        // Breaking out skips the remaining fade but not the clean-up below, which runs on both
        // ways out of the loop.
        if (stopHideVignetteRoutine) break;
        co_await engine::NextFrame();
    }
    if (moveCanvas) moveCanvas->SetActive(false);
    // The hint's alpha goes back to full only after its canvas is switched off, so it is ready for
    // the next showing without flickering now.
    if (hint) hint->SetAlpha(1.0f);
    stopHideVignetteRoutine = false;
    if (overlay) {
        overlay->SetAlpha(0.0f);
        overlay->gameObject().SetActive(false);
    }
    if (rig) {
        HideHitImages(*rig);
        SetOverlayChildActive(*rig, kOverlayVignette, false);
        // Undoes what ShowVignette did to these two children; without it they would stay hidden at
        // the next hit flash.
        SetOverlayChildActive(*rig, kOverlayGivesWayA, true);
        SetOverlayChildActive(*rig, kOverlayGivesWayB, true);
    }
}

// --- message line and floating messages -----------------------------------------------------------

void GUIManager::HUDMessage(const std::string& message) { StartCoroutine(HUDMessageRoutine(message)); }

// The message is taken by value because the coroutine outlives the call that started it, and a
// reference to the caller's string could dangle after the first wait.
engine::Routine GUIManager::HUDMessageRoutine(std::string message) {
    const engine::Ref<PlayerController> rig = Rig();
    const engine::Ref<engine::CanvasGroup> line = rig ? rig->hudMessageCanvasGroup : nullptr;
    if (rig && rig->hudMessageText) rig->hudMessageText->SetText(message);
    if (line) line->gameObject().SetActive(true);
    float timer = 0.0f;
    while (timer < kHudMessageSeconds) {
        if (line) line->SetAlpha(hudMessageCurve.Evaluate(timer / kHudMessageSeconds));
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (line) line->gameObject().SetActive(false);
}

void GUIManager::CreateSuperMessage(engine::Vector3 pos, std::string_view text, float delay, int relFontSize) {
    // A routine's text of its own would be a copy for every message; this one waits in kept storage.
    m_messageText.assign(text);
    StartCoroutine(SuperMessageRoutine(pos, delay, relFontSize));
}

engine::Routine GUIManager::SuperMessageRoutine(engine::Vector3 pos, float delay, int relFontSize) {
    if (!_superMessagePool) co_return;
    const engine::Ref<SuperMessage> message = _superMessagePool->Get();
    if (!message) co_return;
    message->transform().SetPosition(pos);
    // The text is copied out of m_messageText before the first wait. That member is shared by all
    // messages, and the next CreateSuperMessage overwrites it, so no co_await may be placed above
    // this line.
    message->text.assign(m_messageText);
    message->relFontSize = relFontSize;
    message->delay = delay;
    message->Play();
    m_showing.push_back(message);
    // The message goes back to the pool after this fixed time; its own delay is handed to it above
    // and does not lengthen the wait.
    co_await engine::Seconds(kSuperMessageSeconds);
    std::erase(m_showing, message);
    // Both are tested again because the wait gives either of them time to disappear.
    if (message && _superMessagePool) _superMessagePool->Put(message.get());
}

// Returns a snapshot of plain pointers that own nothing. A message returns to the pool when its
// time is up, so the pointers should not be kept across frames.
std::vector<SuperMessage*> GUIManager::ShowingSuperMessages() const {
    std::vector<SuperMessage*> showing;
    for (const auto& message : m_showing) {
        if (message) showing.push_back(message.get());
    }
    return showing;
}

// --- pop-ups --------------------------------------------------------------------------------------

void GUIManager::HUDPopupMessage(const std::string& message, const std::string& tutorialImage, float offsetTime) {
    // The message key is translated here, before the wait, so the pop-up shows the language that
    // was set at the time of the call.
    StartCoroutine(HUDPopupMessageRoutine(Localization::Get(message), tutorialImage, offsetTime));
}

engine::Routine GUIManager::HUDPopupMessageRoutine(std::string text, std::string tutorialImage, float offsetTime) {
    co_await engine::Seconds(offsetTime);
    if (!HUDPopupCanvas) {
        engine::Log::Warning("The interface has no tutorial pop-up template");
        co_return;
    }
    engine::GameObject* copy = engine::Instantiate(*HUDPopupCanvas);
    HUDPopup* popup = copy->GetComponentInChildren<HUDPopup>(true);
    if (!popup) co_return;
    if (popup->message) popup->message->SetText(text);
    // Slow motion is ended only once a pop-up really exists, and the pop-up is told about it
    // through wasInSlowMotion. The early returns above leave slow motion running.
    if (Game* game = Game::instance.get(); game && game->isSlowmotion) {
        game->SlowmotionAbort();
        popup->wasInSlowMotion = true;
    }
    if (popup->tutorialImage) {
        if (tutorialImage.empty()) {
            popup->tutorialImage->SetEnabled(false);
        } else {
            popup->tutorialImage->SetSprite(tutorialImage);
        }
    }
}

void GUIManager::ShowQuitToMenuPopup() {
    Game* game = Game::instance.get();
    if (!game || game->QuitToMenuIsOpen() || game->isLookingAtPopup) return;
    // Marked open before anything is created, so a second call is turned away by the test above
    // and cannot stack another pop-up.
    game->SetQuitToMenuIsOpen(true);
    if (!game->survivalMode) {
        if (quitToMenuPopup) engine::Instantiate(*quitToMenuPopup);
        return;
    }
    engine::Transform* place = game->checkpoints ? game->checkpoints->GetChild(game->currentCheckpoint) : nullptr;
    // In survival the pop-up is placed at the current checkpoint with its position and rotation;
    // outside survival it appears where its template puts it.
    if (quitToMenuPopupSurvival && place) {
        engine::Instantiate(*quitToMenuPopupSurvival, place->position(), place->rotation());
    }
}

// --- truck and menu board -------------------------------------------------------------------------

engine::Routine GUIManager::TruckAnimEnter() {
    const Game* game = Game::instance.get();
    if (game && game->survivalMode) {
        // The board and the truck stay. The panel's chooser builds its buttons at its first
        // showing; at a later one it must catch up with checkpoints unlocked since (a run's end).
        if (survivalUI) survivalUI->SetActive(true);
        RefreshCheckpointChooser();
        m_isInteractable = true;
        co_return;
    }
    // Outside survival the board waits for the truck: trigger, two seconds of arrival, then the
    // fade. Input is accepted only at the very end, so half-visible buttons do not react.
    if (truckAnim) truckAnim->SetTrigger("Enter");
    co_await engine::Seconds(kTruckArrival);
    if (canvas) canvas->gameObject().SetActive(true);
    float timer = 0.0f;
    while (timer < kBoardFade) {
        // t is taken before the timer advances, so the fade starts at exactly 0 and does not reach
        // 1 by itself: frames of 0.1 s give 0 and 0.5, and the line after the loop sets the full
        // value.
        const float t = timer / kBoardFade;
        timer += engine::Time::deltaTime();
        if (canvas) canvas->SetAlpha(t);
        co_await engine::NextFrame();
    }
    if (canvas) canvas->SetAlpha(1.0f);
    m_isInteractable = true;
}

engine::Routine GUIManager::TruckAnimAway() {
    const Game* game = Game::instance.get();
    if (!(game && game->survivalMode) && truckAudio) truckAudio->Play();
    if (truckAnim) truckAnim->SetTrigger("Away");
    // Input is shut off before the fade begins, so no button can be pressed on a board that is
    // leaving.
    m_isInteractable = false;
    float timer = 0.0f;
    while (timer < kBoardFade) {
        const float t = timer / kBoardFade;
        timer += engine::Time::deltaTime();
        if (canvas) canvas->SetAlpha(1.0f - t);
        co_await engine::NextFrame();
    }
    if (canvas) {
        canvas->gameObject().SetActive(false);
        // Alpha is left at zero so that the next TruckAnimEnter can activate the canvas without it
        // popping up at full strength.
        canvas->SetAlpha(0.0f);
    }
}
