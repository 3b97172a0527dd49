#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/time/Time.h"

// Spins its object about its own z axis at m_angularVelocity degrees a second of game time, so
// it stops while the game is frozen.
class AutoRotate : public engine::Component {
public:
    float m_angularVelocity = 3.14f;

    void Update() override {
        transform().Rotate(engine::Vector3(0.0f, 0.0f, m_angularVelocity * engine::Time::deltaTime()));
    }
};
