// The hub's survival run: the checkpoints, their waves, the moves between them and the finale.
#include <string>

#include "actors/AudioManager.h"
#include "actors/BadSantaMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"
#include "ui/GUIManager.h"
#include "ui/Localization.h"

namespace {

constexpr float kCheckpointWait = 0.6f;
constexpr float kVignetteLead = 0.3f;
constexpr float kVignetteOut = 1.0f;
constexpr float kMusicLowered = 0.2f;
constexpr int kFireworkCount = 10;
constexpr float kFireworkInterval = 0.8f;
// The finish unlocks every checkpoint of the survival scene, which has this many.
constexpr int kSurvivalCheckpoints = 21;

// The marker is the checkpoint's first child. A missing checkpoint, child or canvas group comes
// back as null, so SetMarkerAlpha and MovePlayer simply skip the fade.
engine::CanvasGroup* MarkerOf(engine::Transform* checkpoint) {
    engine::Transform* marker = checkpoint ? checkpoint->GetChild(0) : nullptr;
    return marker ? marker->GetComponent<engine::CanvasGroup>() : nullptr;
}

void SetMarkerAlpha(engine::Transform* checkpoint, float alpha) {
    if (engine::CanvasGroup* group = MarkerOf(checkpoint)) group->SetAlpha(alpha);
}

void SetShown(engine::Transform* checkpoint, bool shown) {
    if (checkpoint) checkpoint->gameObject().SetActive(shown);
}

}  // namespace

int Game::CheckpointCount() const { return checkpoints ? checkpoints->childCount() : 0; }

// The range test comes before GetChild, so a negative or too large index gives a warning and null.
// A node without a Checkpoint component gives null too, but without the warning, so callers have
// to test the result.
Checkpoint* Game::CheckpointAt(int n) const {
    engine::Transform* checkpoint = checkpoints && n >= 0 && n < CheckpointCount() ? checkpoints->GetChild(n) : nullptr;
    if (!checkpoint) {
        engine::Log::Warning("Game: no checkpoint " + std::to_string(n) + " in the scene's " +
                             std::to_string(CheckpointCount()));
        return nullptr;
    }
    return checkpoint->GetComponent<Checkpoint>();
}

// Starts a run at currentCheckpoint, which has to be set beforehand: the snow gun grant, the
// board's place and the spawn period are all taken from that checkpoint.
void Game::InitSurvival() {
    if (spawnManager) spawnManager->InitSurvival();
    deactivateFiring = false;
    const Checkpoint* checkpoint = CheckpointAt(currentCheckpoint);
    if (checkpoint && checkpoint->startWithSnowGun && spawnManager) spawnManager->SpawnPickupForPlayerSurvival(0);
    if (guiManager) {
        guiManager->ShowBoard();
        UpdateSurvivalHUDPosition();
        if (guiManager->survivalUI) guiManager->survivalUI->SetActive(false);
        StartCoroutine(guiManager->TruckAnimAway());
    }
    // SpawnManager::Update and CheckCheckpoint do nothing in other states, so from here on time
    // and kills count for the run.
    gameState = GameState::Game;
    if (guiManager && guiManager->quitToMenu) guiManager->quitToMenu->SetActive(true);
    inCheckpointMode = false;
    if (_playerController) {
        _playerController->InitLevel();
        _playerController->InputFromPlayer(false);
    }
    // Takes the checkpoint's spawn period and sets the spawn timer to zero, so the first attempt
    // comes one full period after the start.
    if (spawnManager) spawnManager->NextSpawn();
    if (audioManager) StartCoroutine(audioManager->FadeAdAudio(true, kMusicLowered));
    // Both counters restart, or kills left from an earlier run would shorten the first wave.
    survivalEnemies = 0;
    survivalCurrentWave = 0;
    if (badSantaMenuInstance) {
        if (auto* santa = badSantaMenuInstance->GetComponent<BadSantaMenu>()) santa->Teleport();
    }
    if (guiManager) guiManager->UpdateTexts();
    LockCheckpoints();
    if (_playerController) _playerController->ShowGameTutorial();
    if (audioManager) audioManager->Play(audioManager->checkpointUnlock);
}

// Counts one kill towards the wave and starts the change of checkpoint after the last wave. With a
// waveAmount of 5 and 3 waves, the 5th and 10th kills each close a wave and the 15th also calls
// WaitForCheckPoint.
void Game::CheckCheckpoint() {
    // A kill after the run has ended (a ball still in flight, the clean-up) belongs to no wave.
    if (gameState != GameState::Game) return;
    const Checkpoint* checkpoint = CheckpointAt(currentCheckpoint);
    if (!checkpoint) return;
    survivalEnemies += 1;
    if (survivalEnemies == checkpoint->waveAmount) {
        survivalEnemies = 0;
        // Refills the count for the next wave of this checkpoint. After the last wave
        // WaitForCheckPoint replaces it with the next checkpoint's amount.
        if (spawnManager) spawnManager->survivalEnemiesLeftInWave = checkpoint->waveAmount;
        survivalCurrentWave += 1;
    }
    if (survivalCurrentWave == checkpoint->numberOfWaves) {
        survivalEnemies = 0;
        survivalCurrentWave = 0;
        StartCoroutine(WaitForCheckPoint());
    }
}

// Clears the scene around the finished checkpoint, waits, then either offers the next checkpoint
// or finishes the run. The wait is in real seconds, so slow motion does not stretch it.
engine::Routine Game::WaitForCheckPoint() {
    // MovePlayer later reads this same false as the sign that the checkpoint it reaches has to be
    // set up.
    if (spawnManager) spawnManager->survivalCanSpawn = false;
    KillADPickups();
    KillAllPickups();
    KillAllSnowballs();
    SetShown(checkpoints ? checkpoints->GetChild(currentCheckpoint) : nullptr, false);
    co_await engine::RealSeconds(kCheckpointWait);
    // Lives can run out, or the player quit, while the wait runs: that run is over.
    if (gameState != GameState::Game) co_return;
    // In state Menu the spawn clocks stand still, kills are ignored and slow motion ends. A
    // MovePlayer with vignette brings the state back to Game.
    gameState = GameState::Menu;
    const int next = currentCheckpoint + 1;
    // Indices start at 0: with 21 checkpoints, clearing number 20 gives next = 21 and the run is
    // finished. The unlocked count is set first because SurvivalFinished saves it.
    if (next >= CheckpointCount()) {
        Data.unlockedCheckPoints = kSurvivalCheckpoints;
        SurvivalFinished();
        co_return;
    }
    inCheckpointMode = true;
    engine::Transform* offered = checkpoints->GetChild(next);
    SetShown(offered, true);
    SetMarkerAlpha(offered, 1.0f);
    // An index is compared with a count here. Clearing index 3 with 3 unlocked stores 4, while
    // with 5 unlocked nothing changes, so replaying an early checkpoint never lowers the progress.
    if (currentCheckpoint >= Data.unlockedCheckPoints) {
        Data.unlockedCheckPoints = currentCheckpoint + 1;
        SavePlayerData();
    }
    const Checkpoint* nextRecord = offered->GetComponent<Checkpoint>();
    // The amount is set while the player is still choosing, so the count already belongs to the
    // checkpoint on offer.
    if (spawnManager && nextRecord) spawnManager->survivalEnemiesLeftInWave = nextRecord->waveAmount;
    if (guiManager && _playerController && _playerController->hudHeartText) {
        guiManager->CreateSuperMessage(_playerController->hudHeartText->transform().position(),
                                       Localization::Get("Checkpoint-Unlocked-Key"), 0.0f, 1);
    }
    InputFromPlayer(true);
    if (audioManager) {
        audioManager->Play(audioManager->checkpointUnlock);
        StartCoroutine(audioManager->FadeAdAudio(false, kMusicLowered));
    }
    // MovePlayer faded this marker to 0 on the way here. Its node is hidden by now, but the marker
    // has to be visible again when the node is next shown.
    SetMarkerAlpha(checkpoints->GetChild(currentCheckpoint), 1.0f);
}

// Closes a completed run. The caller has already raised the unlocked count, and the save near the
// end is what stores it.
void Game::SurvivalFinished() {
    if (Checkpoint* checkpoint = CheckpointAt(currentCheckpoint)) checkpoint->ResetCheckpoint();
    if (guiManager) {
        guiManager->UpdateSurvivalcreen(DynamicData.levelIndex);
        guiManager->FinishSurvival(DynamicData.levelIndex);
        if (_playerController && _playerController->hudHeartText) {
            guiManager->CreateSuperMessage(_playerController->hudHeartText->transform().position(),
                                           Localization::Get("GAME FINISHED!"), 0.0f, 1);
        }
    }
    StartCoroutine(SurvivalFireWorks());
    if (guiManager) guiManager->SwitchSurvivalState(4);
    UnlockCheckpoints();
    SavePlayerData();
    NewMenu(false);
}

engine::Routine Game::SurvivalFireWorks() {
    for (int shot = 0; shot < kFireworkCount; ++shot) {
        engine::Transform* at = checkpoints ? checkpoints->GetChild(currentCheckpoint) : nullptr;
        if (survivalFireworks && at) {
            engine::GameObject* fireworks = engine::Instantiate(*survivalFireworks, at->position(), at->rotation());
            const engine::Vector3 offset(engine::Random::Range(-30.0f, 10.0f), engine::Random::Range(9.0f, 18.0f),
                                         engine::Random::Range(-17.0f, -10.0f));
            fireworks->transform().SetPosition(fireworks->transform().position() + offset);
        }
        co_await engine::RealSeconds(kFireworkInterval);
    }
}

// Survival's part of GameOver: the checkpoint reached counts, the result screen, the scene
// cleared and the progress saved.
void Game::SurvivalGameOver() {
    // Losing at index 4 with 4 unlocked stores 5. Unlike in CheckUnlockedCheckpoints, the last
    // checkpoint counts here as well.
    if (currentCheckpoint >= Data.unlockedCheckPoints) Data.unlockedCheckPoints = currentCheckpoint + 1;
    if (guiManager) {
        // In front of the player, wherever the run ended.
        const engine::Vector3 ahead =
            mainCamera ? mainCamera->transform().position() + mainCamera->transform().forward() * 2.0f : engine::Vector3(0.0f);
        guiManager->CreateSuperMessage(ahead, Localization::Get("Game-Over-Key"), 0.0f, 8);
        guiManager->UpdateSurvivalcreen(DynamicData.levelIndex);
    }
    // Reset while currentCheckpoint still names the checkpoint where the run ended.
    if (Checkpoint* checkpoint = CheckpointAt(currentCheckpoint)) checkpoint->ResetCheckpoint();
    if (guiManager) guiManager->SwitchSurvivalState(3);
    CleanSceneKindly();
    UnlockCheckpoints();
    SavePlayerData();
}

// Hides all checkpoint nodes of the scene. The unlocked count in the saved data is not touched.
void Game::UnlockCheckpoints() {
    if (!checkpoints) return;
    for (engine::Transform* checkpoint : checkpoints->children()) SetShown(checkpoint, false);
}

// Hides the nodes that the saved count covers and leaves the later ones as they are. The smaller
// number is taken because the record may count more checkpoints than the scene has: 21 saved with
// 15 nodes hides 15.
void Game::LockCheckpoints() {
    if (!checkpoints) return;
    const int hidden = std::min(Data.unlockedCheckPoints, CheckpointCount());
    for (int n = 0; n < hidden; ++n) SetShown(checkpoints->GetChild(n), false);
}

// Raises the unlocked count to include the current checkpoint, and saves only if that changes it.
// With 21 checkpoints, index 5 with 5 unlocked stores 6, but index 20 is passed over: finishing
// the run or a game over there records it.
void Game::CheckUnlockedCheckpoints() {
    if (currentCheckpoint < CheckpointCount() - 1 && currentCheckpoint >= Data.unlockedCheckPoints) {
        Data.unlockedCheckPoints = currentCheckpoint + 1;
        SavePlayerData();
    }
}

// A bad index leaves the player and currentCheckpoint as they were.
void Game::MovePlayerToPointUI(int n, float duration, bool vignette) {
    if (!checkpoints || n < 0 || n >= CheckpointCount()) {
        engine::Log::Warning("Game: no checkpoint " + std::to_string(n) + " to move to");
        return;
    }
    // Has to be set before the coroutine starts, since MovePlayer reads it for the marker, the
    // board, the light and the checkpoint to set up.
    currentCheckpoint = n;
    const engine::Transform& target = *checkpoints->GetChild(n);
    StartCoroutine(MovePlayer(engine::Vector3(0.0f), target.position(), target.rotation(), duration, vignette));
    if (guiManager) guiManager->UpdateSurvivalUIPosition(n);
}

// Leaves currentCheckpoint alone, so MovePlayer's work on the marker, light and board still
// applies to the checkpoint that was current before.
void Game::MovePlayerToPoint(engine::Vector3 targetPos, engine::Quaternion targetRotation, float duration, bool vignette) {
    StartCoroutine(MovePlayer(engine::Vector3(0.0f), targetPos, targetRotation, duration, vignette));
}

// With a vignette the rig glides to the target and play resumes there. Without one it jumps at
// once, duration is not used and the game state stays as it is. The first argument is ignored.
engine::Routine Game::MovePlayer(engine::Vector3, engine::Vector3 targetPos, engine::Quaternion targetRotation,
                                 float duration, bool vignette) {
    KillAllSnowballs();
    survivalEnemiesKilled = 0;
    if (guiManager) guiManager->UpdateTexts();
    // The camera's parent is moved rather than the camera, which keeps its own pose below it.
    engine::Ref<engine::Transform> rigRoot = mainCamera ? mainCamera->transform().parent() : nullptr;
    if (vignette) {
        if (audioManager) {
            audioManager->Play(audioManager->checkpointMove);
            StartCoroutine(audioManager->FadeAdAudio(true, kMusicLowered));
        }
        if (guiManager) guiManager->ShowVignette();
        co_await engine::RealSeconds(kVignetteLead);
        engine::Ref<engine::CanvasGroup> marker = MarkerOf(checkpoints ? checkpoints->GetChild(currentCheckpoint) : nullptr);
        // Each frame covers a share of the way left, so the move eases out; it counts unscaled
        // time, so a frozen game still moves.
        for (float timer = 0.0f; timer < duration; timer += engine::Time::unscaledDeltaTime()) {
            // Halfway through the duration a frame covers half of the way still left. A duration
            // of 0 skips the loop, so there is no division by zero.
            const float share = timer / duration;
            if (marker) marker->SetAlpha(engine::Mathf::Lerp(marker->alpha(), 0.0f, share));
            if (rigRoot) rigRoot->SetPosition(glm::mix(rigRoot->position(), targetPos, share));
            co_await engine::NextFrame();
        }
        if (marker) marker->SetAlpha(0.0f);
    }
    // The glide does not turn the rig and need not land exactly on the target, so position and
    // rotation are both set here.
    if (rigRoot) rigRoot->SetPositionAndRotation(targetPos, targetRotation);
    if (vignette) {
        if (guiManager) guiManager->StartCoroutine(guiManager->HideVignetteRoutine(kVignetteOut));
        InputFromPlayer(false);
        inCheckpointMode = false;
        deactivateFiring = false;
        // Has to come before the checkpoint is set up below, which happens only in state Game.
        gameState = GameState::Game;
    }
    SetShown(checkpoints ? checkpoints->GetChild(currentCheckpoint) : nullptr, false);
    UpdateSurvivalHUDPosition();
    const engine::Transform* checkpoint = checkpoints ? checkpoints->GetChild(currentCheckpoint) : nullptr;
    // Only the heading is taken from the checkpoint. The light keeps its own x and z angles, so
    // its height above the horizon stays the same.
    if (survivalDirectionalLight && checkpoint) {
        engine::Transform& sun = survivalDirectionalLight->transform();
        const engine::Vector3 own = sun.eulerAngles();
        sun.SetEulerAngles(engine::Vector3(own.x, checkpoint->eulerAngles().y, own.z));
    }
    // The flag is false after WaitForCheckPoint has cleared a checkpoint. If spawning is already
    // allowed, the checkpoint is not initialized again and no second snow gun is given.
    if (spawnManager && !spawnManager->survivalCanSpawn) {
        spawnManager->survivalCanSpawn = true;
        Checkpoint* record = gameState == GameState::Game ? CheckpointAt(currentCheckpoint) : nullptr;
        if (record) {
            record->InitializeCheckpoint();
            if (record->startWithSnowGun) spawnManager->SpawnPickupForPlayerSurvival(0);
        }
    }
}

// Moves the parent of the board's canvas group, so the whole board takes the checkpoint's position
// and rotation.
void Game::UpdateSurvivalHUDPosition() {
    engine::Transform* board = guiManager && guiManager->hudBoardCanvasGroup ? guiManager->hudBoardCanvasGroup->transform().parent() : nullptr;
    const engine::Transform* checkpoint = checkpoints ? checkpoints->GetChild(currentCheckpoint) : nullptr;
    if (board && checkpoint) board->SetPositionAndRotation(checkpoint->position(), checkpoint->rotation());
}
