/*
 * Remembers the main camera's local position at start and hands it to the magic window's pose copy
 * each frame; without a hub or a camera Update does nothing.
 */
#include "player/CardboardCamera.h"

#include "engine/render/Camera.h"
#include "engine/xr/XRSettings.h"
#include "game/Game.h"
#include "player/MagicWindow.h"

void CardboardCamera::Start() {
    engine::XRSettings::LoadDeviceByName("cardboard");
    if (const Game* game = Game::instance.get()) _camera = game->mainCamera.get();
    if (_camera) m_place = _camera->transform().localPosition();
}

void CardboardCamera::Update() {
    if (_camera) MagicWindow::CopyCentreEye(_camera->transform(), m_place);
}
