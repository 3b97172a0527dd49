#pragma once

// The game's physics layers. The player's own balls never meet the camera's trigger nor the
// shield; enemy balls pass through the prizes (pickups and presents), which only the player's
// balls claim; everything else meets everything.
class PhysicsLayers {
public:
    // Rays pass it (the ice gun's sight, the autoplayer's aim): the shield's reach is on it.
    static constexpr int IgnoreRaycast = 2;
    static constexpr int PlayerSnowball = 8;
    static constexpr int EnemySnowball = 9;
    static constexpr int PlayerCamera = 10;
    static constexpr int Shield = 11;
    static constexpr int Prize = 12;

    // Names the layers and sets the running world's collision matrix; harmless to repeat.
    static void Apply();
};
