#pragma once

#include "actors/Gun.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

// Three balls a shot for one unit of ammunition, from muzzles 0, 1 and 2, each along its own
// forward. The "DoubleSnowgun" pickup grants it.
class TripleSnowgun : public Gun {
public:
    static constexpr int Barrels = 3;

    engine::Ref<engine::Animator> _animator;  // the object's own, when it has one

    void Fire() override;
    void Start() override;
};
