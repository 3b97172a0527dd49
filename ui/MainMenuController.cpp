/*
 * Keeps the player object and passes scene numbers on to SceneController unchanged.
 */
#include "ui/MainMenuController.h"

#include "ui/SceneController.h"

void MainMenuController::Initialize(engine::GameObject* player) { _player = player; }

void MainMenuController::StartLevel(int index) { SceneController::Load(index); }
