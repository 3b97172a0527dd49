#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Turns its object toward `target` every frame; without a target it stays as it is.
class CamLookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void Update() override {
        if (target) transform().LookAt(*target);
    }
};
