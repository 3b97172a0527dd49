#pragma once

#include "apps/snowfight/FoundObjects.h"
#include "engine/input/InputSource.h"

class AutoPlayerHands;
class HUDPopup;

// Closes a tutorial pop-up as a player would: once it has opened all the way, the hands point at
// its confirm button (the controller's laser, the gaze or a finger over it) and press. For the
// headless players (the autoplayer and the idle player), fed each frame before they read the
// scene. Main thread.
class PopupConfirmer {
public:
    // True while a pop-up is open or its press is being let go: the hands then serve the pop-up
    // alone this frame.
    bool Step(engine::DeviceState& state, AutoPlayerHands& hands);

private:
    bool m_pressed = false;
    FoundObjects<HUDPopup> m_popups;
};
