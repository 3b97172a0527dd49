/*
 * Shows a level entry's star rating and answers clicks on the map by opening the pre-level screen.
 */
#include "ui/LevelMapItem.h"

#include "engine/platform/Log.h"
#include "game/Game.h"
#include "ui/GUIManager.h"

void LevelMapItem::Start() { UpdateStarsVisuals(); }

void LevelMapItem::UpdateStarsVisuals() {
    for (const auto& star : stars) {
        if (star) star->SetActive(false);
    }
    if (numberOfStars < 1 || numberOfStars > 3 || numberOfStars > static_cast<int>(stars.size())) return;
    // Each rating has one visual of its own, so a rating of 2 shows only stars[1].
    if (const auto& star = stars[static_cast<std::size_t>(numberOfStars - 1)]) star->SetActive(true);
}

void LevelMapItem::SetLevelNumber() {
    Game* game = Game::instance.get();
    if (!game || !game->guiManager) return;
    // An entry equal to the saved level index is open; only higher ones are refused.
    if (levelNumberIndex > game->Data.levelIndex) return;
    GUIManager& gui = *game->guiManager;
    if (isSantaLevel && game->Data.totalStars < gui.santaUnlockAmount) {
        engine::Log::Info("Not enoguh stars!");
        return;
    }
    // Both updates run before the switch, so the screen is filled for this level when it opens.
    gui.UpdateLevelMap(levelNumberIndex);
    gui.UpdatePreLevelScreen(levelNumberIndex);
    gui.SwitchState(2);
}
