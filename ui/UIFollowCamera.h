#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A panel that lazily follows a point and keeps its readable side toward a camera. Counts real
// time, so it keeps following while a pop-up has frozen the game.
class UIFollowCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> _uiElement;
    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::Transform> _target;
    // The fraction of the way to the target covered per second; a frame of 1/_followSpeed
    // seconds or longer lands on it.
    float _followSpeed = 10.0f;

    void Update() override;
};
