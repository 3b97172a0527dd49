#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

// On a survival spawn area: after releasing an enemy the area rests for Seconds of real time, so
// slow motion shortens the rest in game time and a frozen game does not stop it. Main thread.
class SpawnpointCooldown : public engine::Component {
public:
    static constexpr float Seconds = 2.0f;

    // The area was used less than Seconds of real time ago.
    bool isCooling = false;

    // Starts the rest; nothing while one runs.
    void StartCooldown();
    engine::Routine CooldownRoutine();
};
