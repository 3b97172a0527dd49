// The hub's survival checkpoints. Waves, checkpoint moves and the finale come with survival.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/Game.h"

void Game::UnlockCheckpoints() {
    if (!checkpoints) return;
    for (engine::Transform* checkpoint : checkpoints->children()) {
        if (engine::Transform* marker = checkpoint->GetChild(0)) marker->gameObject().SetActive(false);
    }
}

void Game::CheckUnlockedCheckpoints() {}

void Game::CheckCheckpoint() {}

void Game::MovePlayerToPointUI(int n, float, bool) {
    engine::Transform* checkpoint = checkpoints && n >= 0 ? checkpoints->GetChild(n) : nullptr;
    if (!checkpoint) {
        engine::Log::Warning("Game: no checkpoint " + std::to_string(n) + " to move to");
        return;
    }
    currentCheckpoint = n;
    engine::Transform* rigRoot = mainCamera ? mainCamera->transform().parent() : nullptr;
    if (rigRoot) rigRoot->SetPositionAndRotation(checkpoint->position(), checkpoint->rotation());
}
