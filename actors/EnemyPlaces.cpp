/*
 * Looks up the player camera and current checkpoint through Game::instance on each call, so
 * results follow a changed checkpoint, and callers must be ready for a null camera.
 */
#include "actors/EnemyPlaces.h"

#include "engine/render/Camera.h"
#include "game/Game.h"

engine::Transform* EnemyPlaces::PlayerCamera() {
    const Game* game = Game::instance.get();
    return game && game->mainCamera ? &game->mainCamera->transform() : nullptr;
}

engine::Vector3 EnemyPlaces::StandPoint() {
    const Game* game = Game::instance.get();
    const engine::Transform* checkpoint =
        game && game->checkpoints ? game->checkpoints->GetChild(game->currentCheckpoint) : nullptr;
    return checkpoint ? checkpoint->position() : engine::Vector3(0.0f);
}
