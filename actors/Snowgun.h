#pragma once

#include "actors/Gun.h"

// One ball a shot from muzzle 0, along the reverse of its forward.
class Snowgun : public Gun {
public:
    void Fire() override;
    // Takes the place of the base's start step: the count shows from the first grant on.
    void Start() override {}
};
