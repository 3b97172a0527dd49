/*
 * Turns the object toward the camera the player supplies; the hub's mainCamera must exist as well,
 * but is only tested.
 */
#include "actors/LookAtPlayer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "player/PlayerController.h"

void LookAtPlayer::LookAt() {
    const Game* game = Game::instance.get();
    if (!game || !game->mainCamera || !game->Player()) return;
    const engine::Camera* camera = game->Player()->PlayerCamera();
    if (!camera) return;
    transform().LookAt(camera->transform().position());
}

void LookAtPlayer::Update() {
    if (everyFrame) LookAt();
}
