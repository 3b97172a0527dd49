#pragma once

#include "actors/Gun.h"

// Rockets from muzzle 0, along the reverse of its forward. After a shot that leaves ammunition
// the gun regrows from nothing, as a new rocket is loaded.
class Rocketgun : public Gun {
public:
    void Fire() override;
};
