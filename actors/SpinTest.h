#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
}

// A development tool: each press of the space key pushes its object's body by `force` and spins
// it by `torque` (both as forces, spread over the next fixed step), for checking a body's mass,
// drag and collisions in a test scene. No game scene carries it. Main thread only.
class SpinTest : public engine::Component {
public:
    // Its own body, found before the first frame; without one the presses do nothing.
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 force{0.0f};
    engine::Vector3 torque{0.0f};

    void Start() override;
    void Update() override;
};
