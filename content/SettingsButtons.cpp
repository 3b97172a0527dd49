#include "content/SettingsButtons.h"

#include <string>

#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/GUIManager.h"

namespace {

using engine::Vector3;

// A button left of the label it switches.
constexpr Vector3 kSwitchOffset(-220.0f, 0.0f, 0.0f);
// Below the switches, from the music label.
constexpr Vector3 kModeOffset(0.0f, -200.0f, 0.0f);

void Bind(engine::Button* button, GUIManager& gui, void (GUIManager::*handler)()) {
    if (button) button->onClick.AddListener(gui, [target = &gui, handler] { (target->*handler)(); });
}

// A button on the label's screen, `offset` from the label.
void Beside(GUIManager& gui, const engine::Ref<engine::Text>& label, const Vector3& offset, const std::string& name,
            void (GUIManager::*handler)()) {
    if (!label) return;
    engine::GameObject* screen = label->transform().parent() ? &label->transform().parent()->gameObject() : nullptr;
    if (!screen) return;
    const Vector3 at = label->transform().localPosition() + offset;
    Bind(UiNodes::ButtonNode(name, *screen, at, name), gui, handler);
}

void Switch(GUIManager& gui, const engine::Ref<engine::Text>& label, const std::string& name, void (GUIManager::*handler)()) {
    Beside(gui, label, kSwitchOffset, name, handler);
}

// The play-mode chooser's button on the settings screen that holds `musicLabel`.
void ModeButton(GUIManager& gui, const engine::Ref<engine::Text>& musicLabel) {
    Beside(gui, musicLabel, kModeOffset, "Mode", &GUIManager::ChangeModeClick);
}

}  // namespace

void SettingsButtons::Build(GUIManager& gui, bool survivalMode) {
    Switch(gui, gui.musicToggleText, "Music", &GUIManager::ChangeMusicValue);
    Switch(gui, gui.popupToggleText, "Tips", &GUIManager::ChangePopupValue);
    ModeButton(gui, gui.musicToggleText);
    if (gui.settingsButton) Bind(gui.settingsButton.get(), gui, &GUIManager::SettingsClicked);
    if (!gui.uiStates.empty() && gui.uiStates[0]) {
        engine::GameObject& map = *gui.uiStates[0];
        Bind(UiNodes::ButtonNode("Survival", map, Vector3(330.0f, -270.0f, 0.0f), "Survival"), gui, &GUIManager::SurvivalModeClick);
        Bind(UiNodes::ButtonNode("News", map, Vector3(-330.0f, -270.0f, 0.0f), "News"), gui, &GUIManager::UpdateNews);
    }
    if (!survivalMode) return;
    Switch(gui, gui.survivalMusicToggle, "Music", &GUIManager::ChangeMusicValue);
    ModeButton(gui, gui.survivalMusicToggle);
    if (gui.survivalStates.empty() || !gui.survivalStates[0]) return;
    Bind(UiNodes::ButtonNode("Town", *gui.survivalStates[0], Vector3(0.0f, -200.0f, 0.0f), "Town"), gui,
         &GUIManager::BackToVintholm);
}
