#pragma once

#include "engine/input/KeyCode.h"

namespace engine {

// How a named axis reads the devices: -1 while a negative key is held, +1 for a positive key,
// plus the joystick axis of that index (none when -1), the sum limited to -1..1.
struct AxisMapping {
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    int joystickAxis = -1;
};

}  // namespace engine
