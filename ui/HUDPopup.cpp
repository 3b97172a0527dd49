/*
 * Runs the pop-up's life as two coroutines, one that opens it and freezes the game and one that
 * closes it and hands time back. Both closing calls, and an opening refused because no game is
 * being played, go through StartClose, which lets only the first request through. The time scale
 * and size recorded in Init are the end points of both animations.
 */
#include "ui/HUDPopup.h"

#include "actors/AudioManager.h"
#include "actors/BadSantaMenu.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/time/Time.h"
#include "game/Game.h"

namespace {
void SetPointerInput(bool pointer) {
    if (Game* game = Game::instance.get()) game->InputFromPlayer(pointer);
}
}  // namespace

void HUDPopup::Init() {
    savedTimeScale = engine::Time::timeScale();
    savedLocalScale = transform().localScale();
    // The full size must be recorded before this line, since the object starts from zero scale.
    transform().SetLocalScale(engine::Vector3(0.0f));
    m_open = StartCoroutine(Open());
}

engine::Routine HUDPopup::Open() {
    Game* game = Game::instance.get();
    if (!game || game->gameState != GameState::Game) {
        StartClose();
        co_return;
    }
    game->isLookingAtPopup = true;
    if (game->audioManager) game->audioManager->Play(game->audioManager->stingerWave);
    game->InputFromPlayer(true);
    float t = 0.0f;
    while (t < animationTime) {
        transform().SetLocalScale(engine::Vec3::Lerp(engine::Vector3(0.0f), savedLocalScale, t / animationTime));
        engine::Time::SetTimeScale(engine::Mathf::Lerp(savedTimeScale, 0.0f, t / animationTime));
        // Unscaled time keeps the animation moving while the time scale falls. With a saved scale
        // of 1 and a duration of 1 second, the game runs at 0.75 after a quarter second.
        t += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends without drawing its last step, so the exact end values are set here. A
    // duration of 0 skips the loop and lands here directly.
    transform().SetLocalScale(savedLocalScale);
    engine::Time::SetTimeScale(0.0f);
}

void HUDPopup::ClickedConfirm() {
    const Game* game = Game::instance.get();
    // Outside survival, confirming leaves pointer input. In survival the pointer is switched on if
    // firing is deactivated; otherwise the input mode is left alone.
    if (game && !game->survivalMode) SetPointerInput(false);
    if (game && game->survivalMode && game->deactivateFiring) SetPointerInput(true);
    StartClose();
}

void HUDPopup::ForceClose() { StartClose(); }

// The opening stops first: left running, its last step would freeze the game again after the
// closing has handed the time scale back.
void HUDPopup::StartClose() {
    if (m_closing) return;
    m_closing = true;
    StopCoroutine(m_open);
    StartCoroutine(Close());
}

float HUDPopup::TimeScaleToRestore() const { return savedTimeScale > 0.0f ? savedTimeScale : 1.0f; }

engine::Routine HUDPopup::Close() {
    if (auto* santa = GetComponentInChildren<BadSantaMenu>()) santa->Teleport();
    const float restored = TimeScaleToRestore();
    float t = 0.0f;
    while (t < animationTime) {
        transform().SetLocalScale(engine::Vec3::Lerp(savedLocalScale, engine::Vector3(0.0f), t / animationTime));
        engine::Time::SetTimeScale(engine::Mathf::Lerp(0.0f, restored, t / animationTime));
        // The closing begins at time scale 0, where scaled time would not advance and the loop
        // would never end.
        t += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    engine::Time::SetTimeScale(restored);
    Game* game = Game::instance.get();
    if (game) game->isLookingAtPopup = false;
    // Slow motion resumes only after the restored time scale is set, so that the assignment above
    // can't overwrite it.
    if (game && wasInSlowMotion) game->SlowmotionResume(game->slomoTimeLeft);
    engine::Destroy(&gameObject());
}
