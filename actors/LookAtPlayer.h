#pragma once

#include "engine/core/Component.h"

// Turns its object toward the rig's camera: before the first frame, each time it is enabled,
// every frame with `everyFrame`, and when asked (a floating message as it shows). Without the
// hub or its camera it leaves the object as it is.
class LookAtPlayer : public engine::Component {
public:
    bool everyFrame = false;

    void LookAt();

    void OnEnable() override { LookAt(); }
    void Start() override { LookAt(); }
    void Update() override;
};
