#pragma once

#include "engine/input/InputSource.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}  // namespace engine
class DaydreamPlayerController;

// Turns the controller in `slot`, whose pose moves `hand` (a node under the rig's tracking root),
// so that the hand points along `direction` (world space); a zero direction leaves it as it is.
void PointController(engine::DeviceState& state, engine::ControllerSlot slot, const engine::Transform& hand,
                     const engine::Vector3& direction);

// Turns the headset controller of the rig so that it points along `direction` (world space);
// a zero direction leaves it as it is.
void PointController(engine::DeviceState& state, const DaydreamPlayerController& rig, const engine::Vector3& direction);
