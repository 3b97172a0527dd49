#pragma once

#include "engine/core/Component.h"

// Measures a start-up: its stopwatch starts when the component is created (in real time since
// start-up), and Stop writes "STARTUP : " and the time passed since to the log as a warning.
class StartupTimer : public engine::Component {
public:
    void Awake() override;
    void Stop();

private:
    float _stopwatch = 0.0f;  // real time at the start
};
