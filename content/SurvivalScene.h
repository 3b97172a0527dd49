#pragma once

// Scene 2: survival, played at the checkpoints.
class SurvivalScene {
public:
    static constexpr int kCheckpointCount = 21;
    static void Build();
};
