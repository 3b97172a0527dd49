#pragma once

#include "engine/math/Vector.h"

namespace Tolvane {

// One frame of a phone headset's one-handed controller, in the same shape for every headset
// family. Everything starts released, untouched and unrotated.
struct XRMobileControllerState {
    bool Connected = false;
    bool PrimaryButtonState = false;
    bool PrimaryButtonDown = false;
    bool PrimaryButtonUp = false;
    bool SecondaryButtonState = false;
    bool SecondaryButtonDown = false;
    bool SecondaryButtonUp = false;
    bool BackButtonState = false;
    bool BackButtonDown = false;
    bool BackButtonUp = false;
    bool IsTouching = false;
    bool TouchDown = false;
    bool TouchUp = false;
    // Centred on the pad: -1..1 on each axis.
    engine::Vector2 TouchPosition{0.0f};
    engine::Quaternion Orientation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The hand that holds the remote.
enum class XRHandedness { Right = 0, Left = 1 };

}  // namespace Tolvane
