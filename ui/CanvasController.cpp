/*
 * Keeps the canvas's two raycasters matched to the play mode, set once at start and again on each
 * change the hub reports.
 */
#include "ui/CanvasController.h"

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/VRGraphicRaycaster.h"
#include "game/Game.h"

void CanvasController::Awake() {
    if (Game* game = Game::instance.get()) game->PlayModeChanged().Subscribe(this, &CanvasController::Game_PlayModeChanged);
}

void CanvasController::Start() { SetCanvasMode(); }

void CanvasController::OnDestroy() {
    // The hub is looked up afresh and tested, as it may already be gone when the canvas is
    // destroyed.
    if (Game* game = Game::instance.get()) game->PlayModeChanged().Unsubscribe(this, &CanvasController::Game_PlayModeChanged);
}

void CanvasController::Game_PlayModeChanged(const void*, const engine::EmptyEventArgs&) { SetCanvasMode(); }

void CanvasController::SetCanvasMode() {
    const Game* game = Game::instance.get();
    const bool vr = game && game->PlayMode() == GamePlayMode::Vr;
    if (_gvrRaycaster) _gvrRaycaster->SetEnabled(vr);
    if (_raycaster) _raycaster->SetEnabled(!vr);
}
