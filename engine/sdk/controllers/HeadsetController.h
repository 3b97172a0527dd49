#pragma once

#include "engine/input/DeviceState.h"

namespace engine::sdk {

// Stand-in for the phone headset SDK's one-handed motion controller: its touchpad click button,
// app button, touchpad and orientation, read from the world's input source (ControllerSlot::
// Headset). Down and Up are true during exactly one frame. Main thread.
class HeadsetController {
public:
    static bool isConnected();

    static bool ClickButton();
    static bool ClickButtonDown();
    static bool ClickButtonUp();
    static bool AppButton();
    static bool AppButtonDown();
    static bool AppButtonUp();

    static bool IsTouching();
    static bool TouchDown();
    static bool TouchUp();
    // Centred on the pad: -1..1 on each axis, y up.
    static Vector2 TouchPos();

    static Quaternion Orientation();
    // The hand chosen in the headset's settings; Error when it could not be read.
    static ControllerHandedness handedness();
};

}  // namespace engine::sdk
