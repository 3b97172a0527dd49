#pragma once

#include "engine/math/Vector.h"

namespace engine {

enum class XRNode { CenterEye, Head, LeftEye, RightEye };

// Poses of the head's nodes relative to the tracking origin, as read at the start of this frame;
// zero and identity while no device is loaded.
class InputTracking {
public:
    static Vector3 GetLocalPosition(XRNode node);
    static Quaternion GetLocalRotation(XRNode node);
    // Moves the tracking origin under the current head pose, facing its heading; poses read
    // afterwards, in this frame too, are relative to it.
    static void Recenter();

    // Half the distance between the eyes, in metres.
    static constexpr float kHalfEyeSeparation = 0.032f;
};

}  // namespace engine
