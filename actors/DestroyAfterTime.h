#pragma once

#include "engine/core/Component.h"

// Removes its object destroyTime seconds of game time after it was made.
class DestroyAfterTime : public engine::Component {
public:
    float destroyTime = 0.0f;

    void DestroyThis();

    void Awake() override;
    void Start() override { Invoke("DestroyThis", destroyTime); }
};
