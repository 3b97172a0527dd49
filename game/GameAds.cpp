// The hub's reaction to the ads, the recentering countdowns and the change-mode button.
#include <algorithm>
#include <string>
#include <string_view>

#include "actors/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/xr/InputTracking.h"
#include "game/Game.h"
#include "player/PlayerController.h"
#include "player/PlaymodeController.h"
#include "services/AnalyticsService.h"
#include "ui/GUIManager.h"
#include "ui/Localization.h"
#include "ui/RewardWheel.h"
#include "ui/StartScreen.h"

namespace {

// Reacts to advertisement status changes by switching the game's sounds and interface, and runs
// the coroutines behind recentering and leaving a play mode. An ad that starts showing silences
// the sounds and either ending brings them back, but just a completed one leads on to the reward
// wheel. Both recentering routines count down frame by frame through the same two text helpers.
// Player, interface and audio objects are tested before use, so a missing one skips its step and
// the rest goes on.
constexpr float kRecenterSeconds = 3.0f;
constexpr float kSurvivalRecenterSeconds = 2.0f;

constexpr const char* kRecenterCountdownKey = "Recenter-Countdown-Key";
constexpr const char* kSurvivalCountdownKey = "Recenter-Survival-Countdown-Key";
constexpr std::string_view kSecondsField = "{0}";

// The countdown text of `key` with its "{0}" standing for the seconds left, rounded up; a
// countdown past its end shows 0.
std::string Countdown(const char* key, float secondsLeft) {
    // The last frame usually overshoots the end: 2.4 shows 3 and -0.2 rounds up to 0, but a long
    // frame that leaves -1.5 would show -1 without the lower bound.
    const int shown = std::max(engine::Mathf::CeilToInt(secondsLeft), 0);
    std::string text = Localization::Get(key);
    // Just the first field is filled; a translation without one is shown unchanged.
    if (const std::size_t field = text.find(kSecondsField); field != std::string::npos) {
        text.replace(field, kSecondsField.size(), std::to_string(shown));
    }
    return text;
}

void SetHudMessage(const Game& game, const std::string& text) {
    // Looked up on each call, since a countdown spans many frames and the rig or its text may be
    // missing in some of them.
    const PlayerController* rig = game.Player();
    if (rig && rig->hudMessageText) rig->hudMessageText->SetText(text);
}

}  // namespace

void Game::AdsService_StatusChanged(const void*, const AdStatusChangedEventArgs& e) {
    engine::Log::Info(std::string("Ads status changed! ") + AdStatusName(e.Status));
    const Tolvane::EventData data{{"level_index", DynamicData.levelIndex}};
    switch (e.Status) {
        case AdStatus::Showing:
            Analytics().Custom("ad_start", &data);
            if (audioManager) StartCoroutine(audioManager->FadeAdAudio(true, 0.0f));
            ShowAdSounds(false);
            break;
        case AdStatus::Completed:
            if (audioManager) StartCoroutine(audioManager->FadeAdAudio(false, 0.0f));
            ShowAdSounds(true);
            Analytics().Custom("ad_complete", &data);
            if (guiManager) {
                // The interface changes state before the wheel is told to spin; the wheel is a
                // component on the GUI manager's own object.
                guiManager->SwitchState(5);
                if (auto* wheel = guiManager->GetComponent<RewardWheel>()) wheel->SpinForAd();
            }
            break;
        // A failed ad gets the same sound restoration as a completed one, but no spin.
        case AdStatus::Failed:
            if (audioManager) StartCoroutine(audioManager->FadeAdAudio(false, 0.0f));
            ShowAdSounds(true);
            Analytics().Custom("ad_failed", &data);
            break;
        case AdStatus::Idle:
        case AdStatus::Loading:
        case AdStatus::Ready: break;
    }
}

// The truck's engine and the ambience fall silent with the music while an ad plays.
void Game::ShowAdSounds(bool show) {
    if (guiManager && guiManager->truckEngine) guiManager->truckEngine->gameObject().SetActive(show);
    if (audioManager && audioManager->ambience) audioManager->ambience->SetActive(show);
}

void Game::RecenterButton() {
    StartCoroutine(RecenterView());
    if (guiManager) guiManager->HUDMessage(Countdown(kRecenterCountdownKey, kRecenterSeconds));
}

engine::Routine Game::RecenterView() {
    float timer = kRecenterSeconds;
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        SetHudMessage(*this, Countdown(kRecenterCountdownKey, timer));
        co_await engine::NextFrame();
    }
    engine::InputTracking::Recenter();
    co_await engine::NextFrame();
}

engine::Routine Game::RecenterViewSurvival() {
    float timer = kSurvivalRecenterSeconds;
    // Held for the whole countdown, so that the group shown here is the one hidden at the end; it
    // is tested again there because it may be gone by then.
    const engine::Ref<engine::CanvasGroup> line = Player() ? Player()->hudMessageCanvasGroup : nullptr;
    if (line) {
        line->gameObject().SetActive(true);
        line->SetAlpha(1.0f);
    }
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        SetHudMessage(*this, Countdown(kSurvivalCountdownKey, timer));
        co_await engine::NextFrame();
    }
    if (line) {
        line->SetAlpha(0.0f);
        line->gameObject().SetActive(false);
    }
    co_await engine::NextFrame();
}

void Game::ChangeMode_Click() { StartCoroutine(SettingsRoutine()); }

engine::Routine Game::SettingsRoutine() {
    const engine::Ref<PlaymodeController> modes = _playModeController;
    // Leaving VR has to finish before the rest is reset, and the old mode must be tested before
    // SetPlayMode below changes it.
    if (_playMode == GamePlayMode::Vr && modes) co_await modes->MobileRoutine();
    gameState = GameState::PreMenu;
    SetPlayMode(GamePlayMode::None);
    if (modes) modes->SetTouchInputEnabled(true);
    if (mainCamera) mainCamera->SetEnabled(false);
    if (_startScreen) _startScreen->gameObject().SetActive(true);
}
