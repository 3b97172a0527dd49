#pragma once

class GUIManager;

// The settings screens' switches and the menu buttons, bound to the interface's handlers: on the
// town's settings screen a music and a pop-ups switch beside their labels and the play-mode
// button below them; the board's settings button; a survival button and a news button on the
// level map; in survival, a music switch and the play-mode button on its settings screen and a
// button back to the town on its start screen.
class SettingsButtons {
public:
    static void Build(GUIManager& gui, bool survivalMode);
};
