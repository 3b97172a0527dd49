// The hub's level flow: the menu, the start of a level, the returns to the menu, quitting.
#include "actors/AudioManager.h"
#include "actors/BadSantaMenu.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"
#include "services/AnalyticsService.h"
#include "ui/GUIManager.h"
#include "ui/HUDPopup.h"
#include "ui/SceneController.h"

namespace {
// Carries the game between menu, level and game over by setting gameState and bringing the scene,
// interface, sound and player input into line with it. InitLevel starts a run, and NewMenu is
// where a quit, a finished level and a failed run all end up. Both cancel the delayed
// LevelFinished call, so that it cannot cross from one run into another. Update adds the time
// since the last kill, which CheckKillStreak reads and resets.
void SetQuitBoardVisible(GUIManager* gui, bool visible) {
    if (gui && gui->quitToMenu) gui->quitToMenu->SetActive(visible);
}
}  // namespace

// Resets the ammunition and the current level's counters without touching gameState or the scene;
// GameOver calls it just before NewMenu.
void Game::NewGame() {
    if (_playerController) _playerController->ResetAmmo();
    InitPlayerWaveData();
}

void Game::NewMenu(bool withFade) {
    // The delayed finish of a level-ending enemy belongs to the run that has just ended.
    CancelInvoke("LevelFinished");
    if (isSlowmotion) SlowmotionAbort();
    gameState = GameState::Menu;
    if (_playerController) _playerController->InputFromPlayer(true);
    // In survival the clearing goes on in a coroutine after this method returns; otherwise the
    // removals are requested at once.
    if (survivalMode) {
        CleanSceneKindly();
    } else {
        KillAllPickups();
        InstaKillAllEnemies();
    }
    if (spawnManager) spawnManager->SpawnHat();
    if (_playerController) _playerController->DropAllWeapons();
    if (GUIManager* gui = guiManager.get()) {
        gui->UpdateTexts();
        gui->HideBoard();
        SetQuitBoardVisible(gui, false);
        gui->UpdateLevelMap(DynamicData.levelIndex);
    }
    // NewMenuFade starts the truck and the music itself, so returning here keeps them from being
    // started twice.
    if (withFade) {
        StartCoroutine(NewMenuFade());
        return;
    }
    if (guiManager) StartCoroutine(guiManager->TruckAnimEnter());
    if (audioManager) {
        audioManager->BossMusic(false);
        StartCoroutine(audioManager->FadeAdAudio(false, 0.2f));
    }
}

engine::Routine Game::NewMenuFade() {
    if (audioManager) {
        audioManager->BossMusic(false);
        StartCoroutine(audioManager->FadeAdAudio(false, 0.2f));
    }
    // The fade-in waits until the truck has arrived. The player is tested again after each wait,
    // since it may have gone in the meantime.
    if (guiManager) co_await guiManager->TruckAnimEnter();
    if (_playerController) co_await _playerController->FadeIn(0.7f);
    if (_playerController) _playerController->DisableFade();
}

void Game::InitLevel() {
    // LevelFinished checks the state, not which run it belongs to, so a finish left pending would
    // pass its test and end the new run.
    CancelInvoke("LevelFinished");
    if (spawnManager) spawnManager->InitWave();
    if (guiManager) {
        guiManager->ShowBoard();
        StartCoroutine(guiManager->TruckAnimAway());
    }
    // Set before the first spawn: outside this state AddLives ignores lost lives and LevelFinished
    // refuses to end the run.
    gameState = GameState::Game;
    SetQuitBoardVisible(guiManager.get(), true);
    if (_playerController) {
        _playerController->InitLevel();
        _playerController->InputFromPlayer(false);
    }
    if (spawnManager) spawnManager->NextSpawn();
    if (audioManager) StartCoroutine(audioManager->FadeAdAudio(true, 0.2f));
    if (badSantaMenuInstance) {
        if (auto* santa = badSantaMenuInstance->GetComponent<BadSantaMenu>()) santa->Teleport();
    }
    if (guiManager) guiManager->UpdateTexts();
    CreateFireworks();
    if (_playerController) _playerController->ShowGameTutorial();
}

void Game::TryAgain() {
    const Tolvane::EventData data{{"level_index", DynamicData.levelIndex}};
    _analyticsService->Custom("level_tryagain", &data);
    InitLevel();
}

void Game::QuitToMenu() {
    if (auto* popup = engine::FindObjectOfType<HUDPopup>()) popup->ForceClose();
    const Tolvane::EventData data{{"quit_button", true}};
    _analyticsService->LevelQuit(DynamicData.levelIndex, std::nullopt, &data);
    gameState = GameState::GameOver;
    if (guiManager) guiManager->SwitchState(2);
    // Survival leaves its enemies to the gradual clean-up that NewMenu starts.
    if (!survivalMode) InstaKillAllEnemies();
    SetQuitBoardVisible(guiManager.get(), false);
    if (audioManager) audioManager->Play(audioManager->gameOver);
    if (survivalMode) {
        // Comes before GameOver, which resets the run's counters through NewGame.
        CheckUnlockedCheckpoints();
        GameOver(false);
        if (audioManager) audioManager->Play(audioManager->uiButton1);
    }
    NewMenu(false);
}

void Game::EnableQuitToMenu(bool enable) {
    // While survival spawning is halted, a request to disable is turned into an enable, so the
    // player keeps the input needed to quit.
    const bool betweenCheckpoints = survivalMode && spawnManager && !spawnManager->survivalCanSpawn;
    if (betweenCheckpoints) enable = true;
    if (_playerController) _playerController->InputFromPlayer(enable);
    if (!survivalMode || !guiManager || !guiManager->quitToMenu || !checkpoints) return;
    if (engine::Transform* checkpoint = checkpoints->GetChild(currentCheckpoint)) {
        // The board follows the current checkpoint, 1.1 units lower and turned the same way: a
        // checkpoint at height 1.6 puts it at 0.5.
        guiManager->quitToMenu->transform().SetPositionAndRotation(
            checkpoint->position() - engine::Vector3(0.0f, 1.1f, 0.0f), checkpoint->rotation());
    }
}

void Game::QuitToMainMenu() { SceneController::Load(0); }

void Game::QuitGame() {
    // Set before the save so that the stored record carries it.
    Data.hasQuit = true;
    SavePlayerData();
    engine::Application::Quit();
}

void Game::Restart() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneBuildIndex()); }

void Game::CreateFireworks() {
    if (fireworksInstance) engine::Destroy(fireworksInstance);
    if (fireworks) fireworksInstance = engine::Instantiate(*fireworks);
}

void Game::Update() {
    WaveData* run = CurrentRun();
    // The time runs from the first kill of a streak. Kills at 10 and 12 seconds leave 2 on the
    // timer, within the 3 second window, and the multiplier becomes 2; a third at 16 finds 4, and
    // the counter returns to 0, which stops the timer.
    if (gameState == GameState::Game && run && run->killStreakCounter >= 1) {
        run->killStreakTimer += engine::Time::deltaTime();
    }
    // The back key leaves the game at once, in any state, without saving.
    if (engine::Input::backKeyDown()) engine::Application::Quit();
}
