#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

// The design record of one survival checkpoint, on child i of Game::checkpoints for checkpoint i.
// The survival spawner and flow read it; it labels itself with its number.
class Checkpoint : public engine::Component {
public:
    std::string checkPointName;
    std::vector<const engine::Template*> enemies;
    std::vector<const engine::Template*> pickups;
    // Waves to clear before the next checkpoint opens, and enemies (and kills) per wave.
    int numberOfWaves = 0;
    int waveAmount = 0;
    // The heart pickups this checkpoint may still place, and the budget saved at its start.
    int numberOfHearts = 0;
    int numberOfStartHearts = 0;
    float nextSpawnTime = 0.0f;
    bool startWithSnowGun = false;
    engine::Ref<engine::Text> checkpointNumber;

    void InitializeCheckpoint() { numberOfStartHearts = numberOfHearts; }
    void ResetCheckpoint() { numberOfHearts = numberOfStartHearts; }
    // Shows the checkpoint's number (its place among its siblings, from 1).
    void OnEnable() override;
};
