#pragma once

#include "engine/ui/BaseInputModule.h"

namespace engine {

// The touch and mouse module: each finger is a pointer (its id the finger id) that presses when
// it lands and releases, then leaves, when it lifts; without fingers, the mouse is the pointer
// (id -1) with its left button.
class StandaloneInputModule final : public BaseInputModule {
public:
    void Process() override;

    // A phone has no mouse; a front end without one switches it off.
    bool processMouse = true;

    static constexpr int kMousePointerId = -1;

private:
    void ProcessTouches();
    void ProcessMouse();
};

}  // namespace engine
