#pragma once

class GUIManager;

// The settings screens' switches and the menu buttons, bound to the interface's handlers: on the
// town's settings screen a music and a pop-ups switch beside their labels and the play-mode,
// recenter and back buttons below them; the board's settings button; settings, news and survival
// buttons on the level map; in survival, a music switch and the same three buttons on its
// settings screen, and buttons to the town and to the settings on its start screen.
class SettingsButtons {
public:
    static void Build(GUIManager& gui, bool survivalMode);
};
