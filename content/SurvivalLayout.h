#pragma once

#include <vector>

#include "engine/core/Transform.h"

// The survival course: a long snowy street with houses on both sides (static colliders marked
// for the navigation mesh), the checkpoints standing along it at head height, each turned a
// little, each with its marker canvas as child 0 (a canvas group, the number label and the
// button that moves the player there), and per checkpoint a group of spawn areas ahead of it,
// each area with its waypoints (entry 0 the release point) and its cooldown.
class SurvivalLayout {
public:
    static constexpr float kSpacing = 16.0f;
    static constexpr float kHeadHeight = 1.7f;

    struct Built {
        engine::Transform* checkpoints = nullptr;
        engine::Transform* survivalSpawns = nullptr;
    };

    // Per checkpoint in order: how many spawn areas it has and how far they stand from it.
    struct Spawns {
        int areas = 2;
        float distance = 12.0f;
    };
    static Built Build(const std::vector<Spawns>& spawns);
};
