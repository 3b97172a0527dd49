#include "ui/QuitToMenuPopup.h"

#include "actors/AudioManager.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Game.h"

void QuitToMenuPopup::Start() { m_open = StartCoroutine(OpenDialog()); }

engine::Routine QuitToMenuPopup::OpenDialog() {
    Game* game = Game::instance.get();
    if (game) {
        game->InputFromPlayer(true);
        if (game->audioManager) game->audioManager->Play(game->audioManager->stingerWave);
    }
    // The ramp starts at normal speed whatever the time scale was.
    float t = 0.0f;
    while (t < OpenTime) {
        engine::Time::SetTimeScale(engine::Mathf::Lerp(1.0f, 0.0f, t / OpenTime));
        t += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    if (Game* hub = Game::instance.get()) hub->InputFromPlayer(true);
    engine::Time::SetTimeScale(0.0f);
}

void QuitToMenuPopup::ButtonOk_Click() {
    StartClose();
    if (Game* game = Game::instance.get()) game->QuitToMenu();
}

void QuitToMenuPopup::ButtonCancel_Click() { StartClose(); }

void QuitToMenuPopup::ForceClose() { StartClose(); }

// The opening ramp stops first: left running, it would keep writing the time scale after the
// close has set it back to 1, and could leave the game frozen or slowed.
void QuitToMenuPopup::StartClose() {
    if (m_closing) return;
    m_closing = true;
    StopCoroutine(m_open);
    StartCoroutine(Close());
}

engine::Routine QuitToMenuPopup::Close() {
    engine::Time::SetTimeScale(1.0f);
    if (Game* game = Game::instance.get()) {
        if (!game->isLookingAtPopup) game->InputFromPlayer(false);
        if (game->survivalMode) game->InputFromPlayer(game->inCheckpointMode);
    }
    co_await engine::NextFrame();
    engine::Destroy(&gameObject());
    if (Game* game = Game::instance.get()) game->SetQuitToMenuIsOpen(false);
}
