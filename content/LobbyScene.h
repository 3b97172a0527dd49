#pragma once

// Scene 0: the lobby. Its rig, level selectors and music come with the lobby; it is empty now.
class LobbyScene {
public:
    static void Build() {}
};
