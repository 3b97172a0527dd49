#pragma once

#include "engine/input/InputSource.h"

// Closes a tutorial pop-up as a player would: once it has opened all the way, it points the laser
// of the controller in hand (the headset controller, or the other rig's right remote) at the
// confirm button and presses. For the headless players (the autoplayer and the idle player), fed
// each frame before they read the scene. Main thread.
class PopupConfirmer {
public:
    // True while a pop-up is open: the controller then serves the pop-up alone this frame.
    bool Step(engine::DeviceState& state);

private:
    bool m_clickHeld = false;
};
