#include "ui/QuitToMenuCheck.h"

#include "game/Game.h"

void QuitToMenuCheck::Start() {
    _transform = &transform();
    StartCoroutine(CheckRoutine());
}

engine::Routine QuitToMenuCheck::CheckRoutine() {
    while (true) {
        Check();
        co_await engine::Seconds(CheckInterval);
    }
}

// At exactly the threshold nothing changes, so the gaze must cross it to flip the mode.
void QuitToMenuCheck::Check() {
    Game* game = Game::instance.get();
    if (!game || !_transform) return;
    if (game->gameState != GameState::Game && !game->inCheckpointMode) return;
    const float d = glm::dot(_transform->forward(), _down);
    if (d > _dotThreshold && !_isInQuitMode) {
        game->EnableQuitToMenu(true);
        _isInQuitMode = true;
    } else if (d < _dotThreshold && _isInQuitMode) {
        game->EnableQuitToMenu(false);
        _isInQuitMode = false;
    }
}
