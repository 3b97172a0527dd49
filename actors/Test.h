#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// A development tool: drives an enemy's animations by hand, for checking a character's clips and
// its death in a test scene. `anim` is set by the scene; the operations are meant to be bound to
// buttons or called by the tool's run. No game scene carries it. Main thread only.
class Test : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;

    // Fire the animation triggers "Stand", "Crouch" and "Throw" on `anim` (nothing without it).
    void Stand();
    void Crouch();
    void Throw();
    // Kills the Enemy among the object's children (itself included) with its ragdoll; nothing
    // without one.
    void Die();
};
