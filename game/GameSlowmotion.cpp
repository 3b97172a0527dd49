// The hub's slow motion. The music's pitch follows the time scale.
#include "actors/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Game.h"

namespace {

constexpr float kEndSlowSpeed = 0.3f;
constexpr float kEndRamp = 0.5f;
constexpr float kEndHold = 1.5f;
constexpr float kEndFinishDelay = 2.5f;
constexpr float kPickupSlowSpeed = 0.3f;
constexpr float kPickupRamp = 1.0f;
constexpr float kPickupHold = 3.0f;
constexpr float kResumedSlowSpeed = 0.3f;

void SetMusicPitch(float pitch) {
    const Game* game = Game::instance.get();
    if (game && game->audioManager && game->audioManager->music) game->audioManager->music->SetPitch(pitch);
}

}  // namespace

engine::Routine Game::SlowmotionMode(bool enter, float slowSpeed, float slowDownSpeed, float timeUntilNormalSpeed) {
    const int generation = m_slowmotionGeneration;
    if (enter) isSlowmotion = true;
    float timer = 0.0f;
    while (timer < slowDownSpeed) {
        if (SlowmotionEnded(generation)) co_return;
        // An open pop-up holds the time scale; the ramp waits for it rather than undo its freeze.
        if (isLookingAtPopup || m_quitToMenuIsOpen) {
            co_await engine::NextFrame();
            continue;
        }
        const float t = timer / slowDownSpeed;
        engine::Time::SetTimeScale(enter ? engine::Mathf::Lerp(1.0f, slowSpeed, t) : engine::Mathf::Lerp(slowSpeed, 1.0f, t));
        SetMusicPitch(enter ? engine::Mathf::Lerp(NormalMusicPitch, SlowMusicPitch, t)
                            : engine::Mathf::Lerp(SlowMusicPitch, NormalMusicPitch, t));
        // The ramp counts game time at the scale it has just set.
        timer += engine::Time::unscaledDeltaTime() * engine::Time::timeScale();
        slomoTimeLeft = timer;
        co_await engine::NextFrame();
    }
    if (SlowmotionEnded(generation)) co_return;
    if (enter) {
        co_await engine::Seconds(timeUntilNormalSpeed);
        if (SlowmotionEnded(generation)) co_return;
        StartCoroutine(SlowmotionMode(false, slowSpeed, slowDownSpeed, timeUntilNormalSpeed));
        co_await engine::NextFrame();
        co_return;
    }
    engine::Time::SetTimeScale(1.0f);
    SetMusicPitch(NormalMusicPitch);
    isSlowmotion = false;
    co_await engine::NextFrame();
}

// Slow motion belongs to play: once the run has left state Game (a menu, a game over) it ends
// at normal speed, whichever way the game got there.
bool Game::SlowmotionEnded(int generation) {
    if (generation != m_slowmotionGeneration) return true;
    if (gameState == GameState::Game) return false;
    SlowmotionAbort();
    return true;
}

void Game::SlowmotionEnter() {
    AudioManager::Played(&AudioManager::tickingClock);
    StartCoroutine(SlowmotionMode(true, kPickupSlowSpeed, kPickupRamp, kPickupHold));
}

void Game::EndOfGame() {
    StartCoroutine(SlowmotionMode(true, kEndSlowSpeed, kEndRamp, kEndHold));
    Invoke("LevelFinished", kEndFinishDelay);
}

void Game::SlowmotionAbort() {
    ++m_slowmotionGeneration;
    isSlowmotion = false;
    engine::Time::SetTimeScale(1.0f);
    SetMusicPitch(NormalMusicPitch);
}

void Game::SlowmotionResume(float timeLeft) {
    StartCoroutine(SlowmotionMode(true, kResumedSlowSpeed, 0.0f, timeLeft));
}
