#include "content/SettingsButtons.h"

#include <functional>
#include <string>
#include <utility>

#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "ui/GUIManager.h"

namespace {

using engine::Vector3;

// A button left of the label it switches.
constexpr Vector3 kSwitchOffset(-220.0f, 0.0f, 0.0f);
// Below the switches, from the music label.
constexpr Vector3 kModeOffset(0.0f, -200.0f, 0.0f);
constexpr Vector3 kRecenterOffset(0.0f, -280.0f, 0.0f);
constexpr Vector3 kBackOffset(0.0f, -360.0f, 0.0f);
// The level map's corners and the middle of its foot, clear of the level entries.
constexpr Vector3 kMapTopLeft(-280.0f, 262.0f, 0.0f);
constexpr Vector3 kMapTopRight(280.0f, 262.0f, 0.0f);
constexpr Vector3 kMapBottomMiddle(0.0f, -262.0f, 0.0f);
// Survival's start screen, under its tips.
constexpr Vector3 kStartBottomLeft(-260.0f, -265.0f, 0.0f);
constexpr Vector3 kStartBottomRight(260.0f, -265.0f, 0.0f);
constexpr int kSurvivalSettingsScreen = 2;

using Handler = std::function<void(GUIManager&)>;

void Bind(engine::Button* button, GUIManager& gui, Handler handler) {
    if (button) button->onClick.AddListener(gui, [target = &gui, handler = std::move(handler)] { handler(*target); });
}

void Recenter(GUIManager&) {
    if (Game* game = Game::instance.get()) game->RecenterButton();
}

void OpenSurvivalSettings(GUIManager& gui) { gui.SwitchSurvivalState(kSurvivalSettingsScreen); }

// A button on the label's screen, `offset` from the label.
void Beside(GUIManager& gui, const engine::Ref<engine::Text>& label, const Vector3& offset, const std::string& name,
            const std::string& key, Handler handler) {
    if (!label) return;
    engine::GameObject* screen = label->transform().parent() ? &label->transform().parent()->gameObject() : nullptr;
    if (!screen) return;
    const Vector3 at = label->transform().localPosition() + offset;
    Bind(UiNodes::KeyButton(name, *screen, at, key), gui, std::move(handler));
}

void Switch(GUIManager& gui, const engine::Ref<engine::Text>& label, const std::string& name, const std::string& key,
            Handler handler) {
    Beside(gui, label, kSwitchOffset, name, key, std::move(handler));
}

// Below the switches of the settings screen that holds `musicLabel`: the play-mode chooser, the
// recentering and the way back to the screen the settings were opened from.
void ScreenButtons(GUIManager& gui, const engine::Ref<engine::Text>& musicLabel, Handler back) {
    Beside(gui, musicLabel, kModeOffset, "Mode", "Settings-ChangeMode-Key", &GUIManager::ChangeModeClick);
    Beside(gui, musicLabel, kRecenterOffset, "Recenter", "Settings-Recenter-Key", Recenter);
    Beside(gui, musicLabel, kBackOffset, "Back", "Settings-Back-Key", std::move(back));
}

}  // namespace

void SettingsButtons::Build(GUIManager& gui, bool survivalMode) {
    Switch(gui, gui.musicToggleText, "Music", "Settings-Music-Key", &GUIManager::ChangeMusicValue);
    Switch(gui, gui.popupToggleText, "Tips", "Settings-Popups-Key", &GUIManager::ChangePopupValue);
    ScreenButtons(gui, gui.musicToggleText, &GUIManager::SwitchToPreviousState);
    if (gui.settingsButton) Bind(gui.settingsButton.get(), gui, &GUIManager::SettingsClicked);
    if (!gui.uiStates.empty() && gui.uiStates[0]) {
        engine::GameObject& map = *gui.uiStates[0];
        // The board's own settings button stays hidden from the start: the map opens the settings.
        Bind(UiNodes::KeyButton("Settings", map, kMapTopRight, "Settings-Key"), gui, &GUIManager::SettingsClicked);
        Bind(UiNodes::KeyButton("News", map, kMapTopLeft, "News-Key"), gui, &GUIManager::UpdateNews);
        Bind(UiNodes::KeyButton("Survival", map, kMapBottomMiddle, "Survival-Title-Key"), gui, &GUIManager::SurvivalModeClick);
    }
    if (!survivalMode) return;
    Switch(gui, gui.survivalMusicToggle, "Music", "Settings-Music-Key", &GUIManager::ChangeMusicValue);
    ScreenButtons(gui, gui.survivalMusicToggle, &GUIManager::SwitchToPreviousSurvivalState);
    if (gui.survivalStates.empty() || !gui.survivalStates[0]) return;
    engine::GameObject& start = *gui.survivalStates[0];
    Bind(UiNodes::KeyButton("Town", start, kStartBottomLeft, "Town-Key"), gui, &GUIManager::BackToVintholm);
    Bind(UiNodes::KeyButton("Settings", start, kStartBottomRight, "Settings-Key"), gui, OpenSurvivalSettings);
}
