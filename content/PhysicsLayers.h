#pragma once

// The game's physics layers. The player's own balls never meet the camera's trigger nor the
// shield; everything else meets everything.
class PhysicsLayers {
public:
    static constexpr int PlayerSnowball = 8;
    static constexpr int EnemySnowball = 9;
    static constexpr int PlayerCamera = 10;
    static constexpr int Shield = 11;

    // Names the layers and sets the running world's collision matrix; harmless to repeat.
    static void Apply();
};
