#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class Enemy;

// A development tool: each press of the space key either spawns a test enemy from `character`
// at the tool's position, running between every waypoint of the scene and aiming at the hub's
// main camera, or kills the one it spawned, so that its ragdoll can be watched. An enemy that
// died by other means counts as gone: the next press spawns a new one. No game scene carries it.
// Main thread only.
class TestRagdoll : public engine::Component {
public:
    const engine::Template* character = nullptr;
    bool isAlive = false;
    engine::Ref<Enemy> enemy;

    // Spawns the test enemy. Without a waypoint in the scene it has no destination and stays
    // where it was made (logged); without `character` nothing is made (logged).
    void CreateCharacter();

    void Update() override;

private:
    bool HasLiveEnemy() const;
};
