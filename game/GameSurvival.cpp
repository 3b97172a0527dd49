// The hub's survival checkpoints. Waves, checkpoint moves and the finale come with survival.
#include "engine/core/GameObject.h"
#include "game/Game.h"

void Game::UnlockCheckpoints() {
    if (!checkpoints) return;
    for (engine::Transform* checkpoint : checkpoints->children()) {
        if (engine::Transform* marker = checkpoint->GetChild(0)) marker->gameObject().SetActive(false);
    }
}

void Game::CheckUnlockedCheckpoints() {}
