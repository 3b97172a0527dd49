#pragma once

namespace engine {
class GameObject;
}

// Makes a world-space canvas answer pointers: the headset's VR pointer (gaze or laser), and the
// touch screen or mouse through the main camera's view. In a level scene a CanvasController
// switches between the two with the play mode; the lobby has no hub and only a laser, so its
// canvases take the VR pointer alone.
class PointerCanvas {
public:
    static void ForLevel(engine::GameObject& canvas);
    static void ForLobby(engine::GameObject& canvas);
};
