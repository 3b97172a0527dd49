#pragma once

// Scene 2: survival, played at the checkpoints of the course (content/SurvivalCourse,
// content/SurvivalLayout). The spawner keeps the town's level list, so that the shared player
// record keeps every level's entry; entry 0 is the survival run's schedule: the course's lives,
// no presents, no level pickups, and one enemy entry that marks each attempt as an enemy attempt.
class SurvivalScene {
public:
    static constexpr int kCheckpointCount = 21;
    // Throws ContentError when the course names an unknown template or an enemy without a head.
    static void Build();
};
