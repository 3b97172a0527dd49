// The hub's end of a run. Scoring, kill streaks, the level's finish and the town scene's fail
// screen and events come with the scoring rules.
#include "actors/AudioManager.h"
#include "game/Game.h"
#include "player/PlayerController.h"

void Game::AddShots(int shotsFired) {
    if (WaveData* run = CurrentRun()) run->shotsfired += shotsFired;
}

void Game::AddHits(int hits) {
    if (WaveData* run = CurrentRun()) run->hits += hits;
}

void Game::AddLives(int lives) {
    if (WaveData* run = CurrentRun()) run->lives += lives;
}

void Game::GameOver(bool) {
    gameState = GameState::GameOver;
    if (Player()) Player()->DropAllWeapons();
    if (!survivalMode) {
        KillAllPickups();
        InstaKillAllEnemies();
    }
    if (audioManager) audioManager->Play(audioManager->gameOver);
    NewGame();
    NewMenu(false);
}
