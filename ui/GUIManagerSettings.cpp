/*
 * Click handlers and label refreshes for the settings screen, plus a few menu buttons that switch
 * mode or scene. Each toggle flips a flag in the game's saved data, rewrites its label from the
 * new value and then saves the player data. Survival has a music label of its own, so the music
 * code picks the label by mode.
 */
#include <string>

#include "actors/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "ui/GUIManager.h"
#include "ui/Leaderboard.h"
#include "ui/Localization.h"
#include "ui/SceneController.h"

namespace {

constexpr int kTownScene = 1;
constexpr int kSurvivalScene = 2;

// The text comes from the localization table by key, so the label follows the language in use. A
// scene without this label is skipped.
void WriteSwitch(engine::Text* label, bool on) {
    if (label) label->SetText(Localization::Get(on ? "On-Key" : "Off-Key"));
}

}  // namespace

void GUIManager::ChangeMusicValue() {
    Game* game = Game::instance.get();
    if (!game) return;
    game->Data.musicState = !game->Data.musicState;
    const bool on = game->Data.musicState;
    WriteSwitch((game->survivalMode ? survivalMusicToggle : musicToggleText).get(), on);
    // Switching off only mutes the music through its volume. The flag is already flipped, so it is
    // saved even with no audio source present.
    if (game->audioManager && game->audioManager->music) game->audioManager->music->SetVolume(on ? 1.0f : 0.0f);
    game->SavePlayerData();
}

void GUIManager::ChangePopupValue() {
    Game* game = Game::instance.get();
    if (!game) return;
    game->Data.santaPopups = !game->Data.santaPopups;
    WriteSwitch(popupToggleText.get(), game->Data.santaPopups);
    game->SavePlayerData();
}

void GUIManager::UpdateSettingsMenu() {
    const Game* game = Game::instance.get();
    if (!game) return;
    // Survival refreshes only its music label.
    if (!game->survivalMode) WriteSwitch(popupToggleText.get(), game->Data.santaPopups);
    WriteSwitch((game->survivalMode ? survivalMusicToggle : musicToggleText).get(), game->Data.musicState);
}

// The labels are written as the screen opens, so that they never show a setting changed
// elsewhere (another scene, an earlier run).
void GUIManager::SettingsClicked() {
    SwitchState(kSettingsScreen);
    UpdateSettingsMenu();
}

void GUIManager::ChangeModeClick() {
    if (Game* game = Game::instance.get()) game->ChangeMode_Click();
}

void GUIManager::SurvivalModeClick() {
    SceneController::Load(kSurvivalScene);
    AudioManager::Played(&AudioManager::uiButton1);
}

void GUIManager::BackToVintholm() { SceneController::Load(kTownScene); }

void GUIManager::UpdateNews() {
    if (leaderboard) leaderboard->gameObject().SetActive(true);
}
