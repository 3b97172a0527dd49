// The survival result screens' refreshes.
#include <string>

#include "actors/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "services/ILeaderboardService.h"
#include "player/PlayerController.h"
#include "ui/GUIManager.h"
#include "ui/PopulateCheckpoints.h"

namespace {

constexpr const char* kSurvivalBoard = "dlc_0";

// An index outside the run list, negative ones included, logs a warning and scores 0, so the
// result screen still gets a number to show.
int RunScore(const Game& game, int index) {
    const std::vector<WaveData>& runs = game.DynamicData.waveData;
    if (index < 0 || index >= static_cast<int>(runs.size())) {
        engine::Log::Warning("GUIManager: no run record " + std::to_string(index) + " for the survival result");
        return 0;
    }
    return runs[static_cast<std::size_t>(index)].score;
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The button sound plays even when the panel or its animator is missing; only the trigger is
// skipped.
void PanelTrigger(const engine::Ref<engine::GameObject>& panel, const std::string& trigger) {
    if (auto* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger(trigger);
    AudioManager::Played(&AudioManager::uiButton1);
}

}  // namespace

// Fills the result screen for the run record at index. Checkpoint labels keep their previous text
// when the current checkpoint can't be found, while the score and kill count are written
// regardless.
void GUIManager::UpdateSurvivalcreen(int index) {
    Game* game = Game::instance.get();
    if (!game) return;
    RefreshCheckpointChooser();
    const int score = RunScore(*game, index);
    Write(survivalScore, std::to_string(score));
    if (const Checkpoint* checkpoint = game->CheckpointAt(game->currentCheckpoint)) {
        Write(survivalCheckpointName, checkpoint->checkPointName);
        // Sibling indices start at 0 and the label counts from 1: the first checkpoint under its
        // parent reads "1".
        Write(survivalCheckpointNumber, std::to_string(checkpoint->transform().GetSiblingIndex() + 1));
    }
    game->UpdateSurvivalHighscore(score);
    // The comparison follows the high score update and accepts equality. A score that has just
    // become the stored one therefore still counts as new, and so does one that ties it.
    if (survivalNewHighscoreText) survivalNewHighscoreText->SetActive(score >= game->Data.survivalScore);
    UpdateSurvivalUIPosition(game->currentCheckpoint);
    Write(survivalEnemiesKilled, std::to_string(game->survivalEnemiesKilled));
    game->UnlockCheckpoints();
}

// Ends a survival run: shows and submits the score, places the panel, then starts a new game and
// leaves the menu call for last. The score and kill count are written to their labels before
// NewGame, so they belong to the finished run whatever the reset does to the counters.
void GUIManager::FinishSurvival(int index) {
    Game* game = Game::instance.get();
    if (!game) return;
    const int score = RunScore(*game, index);
    Write(survivalEndscore, std::to_string(score));
    // The success callback may run after this method has returned, so it holds a Ref and tests it
    // on arrival instead of relying on a bare this.
    const engine::Ref<GUIManager> self = this;
    // Nothing below depends on the answer. Success starts a refresh of the displayed scores; a
    // failure is ignored, and the local high score is updated either way.
    game->Leaderboards().SubmitScore(
        kSurvivalBoard, score,
        [self] {
            if (GUIManager* gui = self.get()) gui->StartCoroutine(gui->UpdateLeaderboardScoresRoutine(kSurvivalBoard, false));
        },
        [](const std::string&) {});
    game->UpdateSurvivalHighscore(score);
    if (game->audioManager) game->audioManager->Play(game->audioManager->applause);
    UpdateSurvivalUIPosition(game->currentCheckpoint);
    engine::Log::Info("Survival finished!");
    Write(survivalEnemiesKilled, std::to_string(game->survivalEnemiesKilled));
    game->NewGame();
    game->NewMenu(false);
}

void GUIManager::UpdateSurvivalScore() {
    const Game* game = Game::instance.get();
    if (!game) return;
    Write(survivalHighScore, std::to_string(game->Data.survivalScore));
    const Checkpoint* checkpoint = game->CheckpointAt(game->currentCheckpoint);
    // The target is enemies per wave times waves: 5 per wave over 4 waves with 12 killed reads "12
    // / 20". Without a checkpoint the target is 0.
    const int needed = checkpoint ? checkpoint->waveAmount * checkpoint->numberOfWaves : 0;
    Write(survivalFailKidAmount, std::to_string(game->survivalEnemiesKilled) + " / " + std::to_string(needed));
}

// Does nothing when the panel is missing or carries no chooser.
void GUIManager::RefreshCheckpointChooser() const {
    if (auto* chooser = survivalUI ? survivalUI->GetComponent<PopulateCheckpoints>() : nullptr) chooser->UpdatePositions();
}

// The number is a child index under the checkpoints object, so the order of the children in the
// scene matters. If there is no such child, a warning is logged and the panel stays where it was.
void GUIManager::UpdateSurvivalUIPosition(int checkpointNumber) {
    const Game* game = Game::instance.get();
    engine::Transform* checkpoint = game && game->checkpoints ? game->checkpoints->GetChild(checkpointNumber) : nullptr;
    if (!checkpoint) {
        engine::Log::Warning("GUIManager: no checkpoint " + std::to_string(checkpointNumber) + " to stand the survival panel at");
        return;
    }
    // The panel takes the checkpoint's rotation as well as its position, so the way a checkpoint
    // faces in the scene decides how the panel is turned. The chooser is refreshed after the move.
    if (survivalUI) survivalUI->transform().SetPositionAndRotation(checkpoint->position(), checkpoint->rotation());
    RefreshCheckpointChooser();
}

void GUIManager::HideSurvivalMenuClick() { PanelTrigger(survivalUI, "Hide"); }

void GUIManager::ShowSurvivalMenuClick() { PanelTrigger(survivalUI, "Show"); }

void GUIManager::ClickCheckpointButton(int checkpointNumber) {
    if (Game* game = Game::instance.get()) game->MovePlayerToPointUI(checkpointNumber, 0.2f, true);
}

// The button's own number is ignored: the marker goes to the checkpoint after the current one.
// With currentCheckpoint at 2 it uses child 3, and stands at that child's first child.
void GUIManager::CheckpointButtonSelect(int) {
    const Game* game = Game::instance.get();
    engine::Transform* next = game && game->checkpoints ? game->checkpoints->GetChild(game->currentCheckpoint + 1) : nullptr;
    engine::Transform* anchor = next ? next->GetChild(0) : nullptr;
    // At the last checkpoint there is no next one, so the marker is left as it is.
    if (!moveCanvas || !anchor) return;
    moveCanvas->SetActive(true);
    moveCanvas->transform().SetPosition(anchor->position());
    // The marker is turned towards the camera once, at selection, and doesn't follow later head
    // movement. Without a camera it keeps its rotation.
    if (const engine::Camera* camera = game->Player() ? game->Player()->PlayerCamera() : nullptr) {
        moveCanvas->transform().LookAt(camera->transform().position());
    }
}

void GUIManager::CheckpointButtonDeselect(int) {
    if (moveCanvas) moveCanvas->SetActive(false);
}
