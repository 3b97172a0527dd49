#pragma once

#include "engine/input/InputSource.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

// Turns the controller in `slot` (the headset's unless told otherwise), whose tracked node is
// `controller`, so that it points along `direction` (world space); a zero direction leaves it as
// it is.
void PointController(engine::DeviceState& state, const engine::Transform& controller, const engine::Vector3& direction,
                     engine::ControllerSlot slot = engine::ControllerSlot::Headset);
