#pragma once

#include <vector>

#include "game/SpawnManager.h"

class GUIManager;

// The level scenes' interface: the menu board with the town's eight screens on its scroll root
// and the leaderboard panel, the heads-up board, the truck, the quit board, and in survival the
// survival panel with its five screens and the checkpoint travel hint; with the templates of the
// floating message and the pop-ups. Every world-space canvas stands in front of where the rig
// starts, facing it. Every field of the interface is set.
class LevelInterface {
public:
    // The floating message: a rising, growing text that faces the player, with its sound.
    static constexpr const char* kSuperMessagePath = "UI/SuperMessage";
    static constexpr const char* kTutorialPopupPath = "UI/HUDPopupCanvas";
    static constexpr const char* kQuitPopupPath = "UI/QuitToMenuPopup";
    static constexpr const char* kQuitPopupSurvivalPath = "UI/QuitToMenuPopupSurvival";
    // One button of the survival checkpoint chooser.
    static constexpr const char* kCheckpointButtonPath = "UI/CheckpointButton";
    // The survival tips, "Survival-Tip-1" to this.
    static constexpr int kSurvivalTips = 5;

    // Registers the interface's templates (again is harmless).
    static void Register();
    // Saved stars at which the map's Santa levels open.
    static constexpr int kSantaUnlockStars = 12;
    // Rows of each of the leaderboard panel's groups.
    static constexpr int kLeaderboardRows = 6;

    // Builds the interface of a level scene with `levelCount` entries on the level map. The
    // pre-level screen's wheel-spin button (GUIManager::bigAdButton) stands at its "WheelButton".
    static GUIManager& Build(bool survivalMode, int levelCount);
    // The same with one map entry per level; the boss levels are the map's Santa levels.
    static GUIManager& Build(bool survivalMode, const std::vector<SpawnManager::Wave>& levels);
};
