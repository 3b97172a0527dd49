#include "ui/SceneController.h"

#include "engine/core/SceneManager.h"

void SceneController::LoadScene(int buildIndex) { engine::SceneManager::LoadScene(buildIndex); }
