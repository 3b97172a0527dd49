/*
 * Runs a spin of the reward wheel as one coroutine, started by the button for a saved spin or by
 * SpinForAd for a watched ad. The coroutine prepares the screen, draws the reward, turns the wheel
 * along the curve, highlights the result and hands over to Award. The drawn index is kept in
 * m_reward, which both TurnTo and Award read, so it must be set before either runs.
 */
#include "ui/RewardWheel.h"

#include <algorithm>

#include "actors/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "services/AdsService.h"
#include "ui/AdButton.h"
#include "ui/GUIManager.h"

namespace {

constexpr int kWheelScreen = 5;
constexpr int kPreLevelScreen = 2;
// The ticks space out as the curve rises: one per (curve value / this) seconds at most.
constexpr float kTicksPerSecondAtFullTurn = 24.0f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

// Index 2 with the curve at 0 gives 360 - 90 = 270 degrees. With the curve at 1 it gives 360 - 450
// = -90, the same orientation, so whole curve values only add full turns and the wheel rests on
// the reward's sector.
float RewardWheel::WheelAngle(int index, float curveValue) {
    const float turn = static_cast<float>(index) * SectorDegrees + curveValue * 360.0f;
    return 360.0f - turn;
}

void RewardWheel::Adsbutton_Click() {
    Game* game = Game::instance.get();
    GUIManager* gui = Gui();
    if (!game || !gui) return;
    // A saved spin is used before an ad is considered, even when one is ready.
    if (game->Data.spins > 0) {
        gui->SwitchState(kWheelScreen);
        StartCoroutine(SpinRewardWheel(true));
        return;
    }
    AdsService* ads = game->adsService.get();
    if (!ads || !ads->IsReady()) return;
    // Started on the game object's own component, so this fade does not depend on the wheel's
    // coroutines.
    if (game->audioManager) game->StartCoroutine(game->audioManager->FadeAdAudio(true, 0.0f));
    ads->Show(RewardedAd);
}

bool RewardWheel::SpinOffered() const {
    const Game* game = Game::instance.get();
    if (!game) return false;
    return game->Data.spins > 0 || (game->adsService && game->adsService->IsReady());
}

// Passing false makes Award leave the count of saved spins alone.
void RewardWheel::SpinForAd() { StartCoroutine(SpinRewardWheel(false)); }

engine::Routine RewardWheel::SpinRewardWheel(bool paidBySavedSpin) {
    if (!Gui()) co_return;
    m_spinning = true;
    BeginSpin(*Gui());
    co_await engine::Seconds(PauseSeconds);
    const Game* game = Game::instance.get();
    // Drawn before the turn because each wheel angle is computed from it; without a spawn manager
    // the reward is index 0.
    m_reward = game && game->spawnManager ? game->spawnManager->GetRandomRewardIndex() : 0;
    float timer = 0.0f;
    float tickTimer = 0.0f;
    while (timer < SpinSeconds) {
        // Fetched again after each wait, as the interface may have gone in the meantime. The turn
        // then stops early, and without an interface nothing is awarded.
        GUIManager* gui = Gui();
        if (!gui) break;
        const float c = gui->rewardWheelCurve.Evaluate(timer / SpinSeconds);
        tickTimer += engine::Time::deltaTime();
        // The gap between ticks grows with the curve: at 2.4 it is 0.1 s, at 12 it is 0.5 s. At
        // most one tick plays per frame.
        if (tickTimer > c / kTicksPerSecondAtFullTurn) {
            AudioManager::Played(&AudioManager::snowgunEmpty);
            tickTimer = 0.0f;
        }
        TurnTo(*gui, c);
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (GUIManager* gui = Gui()) SetActive(gui->wheelHighlight, true);
    co_await engine::Seconds(PauseSeconds);
    if (GUIManager* gui = Gui()) Award(*gui, paidBySavedSpin);
    m_spinning = false;
    co_await engine::NextFrame();
}

void RewardWheel::BeginSpin(GUIManager& gui) {
    SetActive(gui.bigAdButton, false);
    if (gui.rewardWheel) gui.rewardWheel->transform().SetRotation(engine::Quat::Identity);
    SetActive(gui.wheelPin, true);
    SetActive(gui.wheelHighlight, false);
}

void RewardWheel::TurnTo(GUIManager& gui, float curveValue) const {
    if (gui.rewardWheel) {
        gui.rewardWheel->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, WheelAngle(m_reward, curveValue)));
    }
}

// The saved spin is spent here, with the reward it bought, and saved with it.
void RewardWheel::Award(GUIManager& gui, bool paidBySavedSpin) const {
    Game* game = Game::instance.get();
    if (!game) return;
    game->KillADPickups();
    if (game->spawnManager) game->spawnManager->SpawnSuperPickup(m_reward);
    // Clamped so that the count cannot go below zero if it changed during the spin.
    if (paidBySavedSpin) game->Data.spins = std::max(game->Data.spins - 1, 0);
    gui.SwitchState(kPreLevelScreen);
    gui.UpdatePreLevelScreen(game->DynamicData.levelIndex);
    SetActive(gui.wheelPin, false);
    SetActive(gui.bigAdButton, true);
    // Saved last, once the spin has been deducted and the pickup placed.
    game->SavePlayerData();
}

GUIManager* RewardWheel::Gui() const { return GetComponent<GUIManager>(); }
