#pragma once

// Loads scenes by number (0 lobby, 1 town, 2 survival). The fade overlay and the switching off
// of the scene's input come with the scene flow; for now the load starts at the end of the frame.
class SceneController {
public:
    static void LoadScene(int buildIndex);
};
