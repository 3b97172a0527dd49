#pragma once

#include "engine/input/InputSource.h"
#include "engine/math/Vector.h"

class DaydreamPlayerController;

// Turns the headset controller of the rig so that it points along `direction` (world space);
// a zero direction leaves it as it is.
void PointController(engine::DeviceState& state, const DaydreamPlayerController& rig, const engine::Vector3& direction);
