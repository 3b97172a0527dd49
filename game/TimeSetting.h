#pragma once

#include "engine/core/Component.h"

// Sets the global time scale once, at its start; whatever sets it later wins.
class TimeSetting : public engine::Component {
public:
    float timeSetting = 1.0f;

    void Start() override;
};
