#pragma once

// Scene 0: the lobby, where the game starts and where a quit to the menu returns. The player
// stands at the origin looking along +z with the lobby rig and its laser, before the two level
// selectors (the town's levels, scene 1; survival, scene 2), each with its play button; the
// lobby's characters, the page buttons and the logo stand around them. Each group of objects has
// its own builder, so a new group is one more function called from Build.
class LobbyScene {
public:
    static constexpr const char* LogoEffectPath = "FX/LogoBreak";
    static constexpr int LogoParts = 10;

    // Registers the lobby's templates: its rig and the logo's effect.
    static void Register();
    static void Build();
};
