#pragma once

#include "engine/core/Component.h"

// A developer's key: S saves the screen as "screenshot.png" in the data folder, each pixel
// `size` times over. No game scene carries it; a development scene or test places it.
class QuickScreenshot : public engine::Component {
public:
    int size = 1;

    void Update() override;
    void Capture();
};
