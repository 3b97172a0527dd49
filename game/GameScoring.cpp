// The hub's scoring: the run's counters, kill streaks, the level's finish and the failed run.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/AudioManager.h"
#include "actors/Fireworks.h"
#include "engine/platform/Log.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"
#include "services/AnalyticsService.h"
#include "services/ILeaderboardService.h"
#include "ui/GUIManager.h"
#include "ui/Localization.h"

namespace {

constexpr float kKillStreakWindow = 3.0f;
constexpr int kLevelEndBonus = 10000;
constexpr int kLastLeaderboardLevel = 23;
const engine::Vector3 kLevelEndMessagePoint{-4.0f, 2.0f, 4.0f};
const engine::Vector3 kKillScoreOffset{0.5f, 0.8f, 0.0f};
const engine::Vector3 kStreakMessageOffset{-0.5f, 1.7f, 0.0f};

// The streak's step for a counter value: 2 to 5 kills set the multiplier to the count; other
// counts have no step.
bool IsStreakStep(int counter) { return counter >= 2 && counter <= 5; }

int Stars(int score, const SpawnManager::Wave& level) {
    if (score >= level.goal3Stars) return 3;
    if (score >= level.goal2Stars) return 2;
    return 1;
}

void KeepBests(const WaveData& run, WaveData& best) {
    if (run.timer < best.timer || best.timer == 0.0f) best.timer = run.timer;
    best.parcelsClaimed = std::max(best.parcelsClaimed, run.parcelsClaimed);
    best.accuracy = std::max(best.accuracy, run.accuracy);
    best.score = std::max(best.score, run.score);
    best.stars = std::max(best.stars, run.stars);
}

}  // namespace

void Game::AddScore(int score) {
    if (WaveData* run = CurrentRun()) run->score += score;
}

void Game::AddShots(int shotsFired) {
    if (WaveData* run = CurrentRun()) run->shotsfired += shotsFired;
}

void Game::AddHits(int hits) {
    if (WaveData* run = CurrentRun()) run->hits += hits;
}

void Game::AddLives(int lives) {
    // A ball or a strike that lands after the run ended must not cost a life of the record.
    if (lives < 0 && gameState != GameState::Game) return;
    if (WaveData* run = CurrentRun()) run->lives += lives;
}

void Game::AddParcels(int parcels) {
    if (WaveData* run = CurrentRun()) run->parcelsClaimed += parcels;
}

void Game::CheckKillStreak(int enemyScore, engine::Vector3 headJointPosition) {
    WaveData* run = CurrentRun();
    if (!run) return;
    GUIManager* gui = guiManager.get();
    run->killStreakCounter += 1;
    if (gui) gui->CreateSuperMessage(headJointPosition + kKillScoreOffset, std::to_string(enemyScore), 0.0f, 0);
    if (run->killStreakTimer > kKillStreakWindow) {
        // The kill that breaks a streak does not count toward the next one.
        run->killStreakCounter = 0;
    } else if (IsStreakStep(run->killStreakCounter)) {
        run->killStreakMultiplier = static_cast<float>(run->killStreakCounter);
        const std::string text = Localization::Get("Hitstreak-Key") + " x" + std::to_string(run->killStreakCounter);
        if (gui) gui->CreateSuperMessage(headJointPosition + kStreakMessageOffset, text, 0.2f, 4);
    }
    run->killStreakTimer = 0.0f;
}

void Game::LevelFinished() {
    // The delayed finish after a level-ending enemy may come after the last kill's finish, a
    // failed run or a quit: a run ends once.
    if (gameState != GameState::Game) {
        engine::Log::Info("LevelFinished: the run has already ended");
        return;
    }
    WaveData* run = CurrentRun();
    const int level = DynamicData.levelIndex;
    const SpawnManager::Wave* entry = spawnManager ? spawnManager->currentWave() : nullptr;
    if (!run || !entry || level >= static_cast<int>(Data.waveData.size())) {
        engine::Log::Warning("LevelFinished: no level " + std::to_string(level));
        return;
    }
    if (guiManager) {
        guiManager->CreateSuperMessage(kLevelEndMessagePoint, Localization::Get("Level-Finished-Key"), 0.0f, 8);
    }
    if (fireworksInstance) {
        for (Fireworks* rocket : fireworksInstance->GetComponentsInChildren<Fireworks>()) rocket->UpdateState(1);
    }
    WaveData& best = Data.waveData[level];
    AddLevelEndBonuses(*run);
    run->stars = Stars(run->score, *entry);
    KeepBests(*run, best);
    Data.levelIndex = std::max(Data.levelIndex, level + 1);
    CalculateTotalScore();
    CalculateTotalStars();
    // The level's last frame must not wait for the disk to flush.
    SavePlayerDataInBackground();

    const Tolvane::EventData data{
        {"level_stars", run->stars}, {"level_score", run->score}, {"level_accuracy", run->accuracy}};
    _analyticsService->LevelComplete(level, std::nullopt, &data);
    SubmitLevelScores(run->score);
    ShowLevelEndScreen();
    NewMenu(false);
}

void Game::AddLevelEndBonuses(WaveData& run) {
    timeScoreRatio = 0.0f;
    if (run.timer > 0.0f) timeScoreRatio = std::clamp(run.bonusTimer / run.timer + 0.5f, 0.0f, 1.0f);
    run.score += static_cast<int>(timeScoreRatio * kLevelEndBonus);
    run.maxScore += kLevelEndBonus;

    run.accuracy = run.shotsfired >= 1 ? static_cast<float>(run.hits) / static_cast<float>(run.shotsfired) : 0.0f;
    run.score += static_cast<int>(run.accuracy * kLevelEndBonus);
    run.maxScore += kLevelEndBonus;
}

// Submissions answer later, possibly after the scene is gone: the refresh reaches the interface
// through a Ref and is skipped when it no longer exists.
void Game::SubmitLevelScores(int score) {
    const int level = DynamicData.levelIndex;
    if (level <= kLastLeaderboardLevel) {
        const std::string id = "level_" + std::to_string(level);
        const engine::Ref<GUIManager> gui = guiManager;
        m_leaderboardService->SubmitScore(
            id, score,
            [gui, id] {
                if (GUIManager* target = gui.get()) {
                    target->StartCoroutine(target->UpdateLeaderboardScoresRoutine(id, true));
                }
            },
            [](const std::string&) {});
    }
    m_leaderboardService->SubmitScore("global", Data.totalScore, [] {}, [](const std::string&) {});
}

void Game::ShowLevelEndScreen() {
    GUIManager* gui = guiManager.get();
    if (!gui) return;
    const int level = DynamicData.levelIndex;
    const int levels = static_cast<int>(spawnManager->waves.size());
    if (level < levels - 1) {
        gui->UpdatePostLevelScreen(level);
        gui->SwitchState(4);
        return;
    }
    gui->UpdatePreLevelScreen(level);
    gui->SwitchState(3);
    if (gui->preLevelInfo) gui->preLevelInfo->SetText(Localization::Get("CONGRATULATIONS!\nYou made it through!"));
}

void Game::GameOver(bool) {
    gameState = GameState::GameOver;
    if (Player()) Player()->DropAllWeapons();
    if (!survivalMode) {
        KillAllPickups();
        InstaKillAllEnemies();
    }
    if (audioManager) audioManager->Play(audioManager->gameOver);
    if (!survivalMode) {
        const int level = DynamicData.levelIndex;
        _analyticsService->LevelFail(level, std::nullopt, nullptr);
        _analyticsService->GameOver(level, std::nullopt, nullptr);
        if (GUIManager* gui = guiManager.get()) {
            gui->CreateSuperMessage(kLevelEndMessagePoint, Localization::Get("Game-Over-Key"), 0.0f, 8);
            gui->UpdateFailLevelScreen(level);
            gui->SwitchState(6);
        }
    } else {
        SurvivalGameOver();
    }
    NewGame();
    NewMenu(false);
}
