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
constexpr float kNormalPitch = 1.1f;
constexpr float kSlowPitch = 0.55f;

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
        const float t = timer / slowDownSpeed;
        engine::Time::SetTimeScale(enter ? engine::Mathf::Lerp(1.0f, slowSpeed, t) : engine::Mathf::Lerp(slowSpeed, 1.0f, t));
        SetMusicPitch(enter ? engine::Mathf::Lerp(kNormalPitch, kSlowPitch, t) : engine::Mathf::Lerp(kSlowPitch, kNormalPitch, t));
        // The ramp counts game time at the scale it has just set.
        timer += engine::Time::unscaledDeltaTime() * engine::Time::timeScale();
        slomoTimeLeft = timer;
        co_await engine::NextFrame();
        if (generation != m_slowmotionGeneration) co_return;
    }
    if (enter) {
        co_await engine::Seconds(timeUntilNormalSpeed);
        if (generation != m_slowmotionGeneration) co_return;
        StartCoroutine(SlowmotionMode(false, slowSpeed, slowDownSpeed, timeUntilNormalSpeed));
        co_await engine::NextFrame();
        co_return;
    }
    engine::Time::SetTimeScale(1.0f);
    SetMusicPitch(kNormalPitch);
    isSlowmotion = false;
    co_await engine::NextFrame();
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
    SetMusicPitch(kNormalPitch);
}
