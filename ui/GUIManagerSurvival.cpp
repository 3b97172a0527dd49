// The survival result screens' refreshes.
#include <string>

#include "actors/AudioManager.h"
#include "engine/platform/Log.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "services/ILeaderboardService.h"
#include "ui/GUIManager.h"

namespace {

constexpr const char* kSurvivalBoard = "dlc_0";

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

}  // namespace

void GUIManager::UpdateSurvivalcreen(int index) {
    Game* game = Game::instance.get();
    if (!game) return;
    const int score = RunScore(*game, index);
    Write(survivalScore, std::to_string(score));
    if (const Checkpoint* checkpoint = game->CheckpointAt(game->currentCheckpoint)) {
        Write(survivalCheckpointName, checkpoint->checkPointName);
        Write(survivalCheckpointNumber, std::to_string(checkpoint->transform().GetSiblingIndex() + 1));
    }
    game->UpdateSurvivalHighscore(score);
    if (survivalNewHighscoreText) survivalNewHighscoreText->SetActive(score >= game->Data.survivalScore);
    UpdateSurvivalUIPosition(game->currentCheckpoint);
    Write(survivalEnemiesKilled, std::to_string(game->survivalEnemiesKilled));
    game->UnlockCheckpoints();
}

void GUIManager::FinishSurvival(int index) {
    Game* game = Game::instance.get();
    if (!game) return;
    const int score = RunScore(*game, index);
    Write(survivalEndscore, std::to_string(score));
    const engine::Ref<GUIManager> self = this;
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
