#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"

// Watches the player's gaze from the view it sits on: looking down at the quit board (the view's
// forward direction closer to world down than _dotThreshold) switches the rig to pointer input so
// that the board's button can be pressed, looking up again switches back. It checks while a level
// or survival game runs or a checkpoint is offered, every CheckInterval seconds of game time, so
// no check runs while a pop-up freezes the game. Main thread only.
class QuitToMenuCheck : public engine::Component {
public:
    static constexpr float CheckInterval = 0.5f;

    float _dotThreshold = 0.85f;
    engine::Vector3 _down{0.0f, -1.0f, 0.0f};

    bool isInQuitMode() const { return _isInQuitMode; }

    void Start() override;

private:
    engine::Routine CheckRoutine();
    void Check();

    engine::Ref<engine::Transform> _transform;
    bool _isInQuitMode = false;
};
