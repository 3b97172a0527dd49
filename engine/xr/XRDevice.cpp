/*
 * Passes the presence question to the current world's XRSystem, which wants a tracking source as
 * well as a loaded device.
 */
#include "engine/xr/XRDevice.h"

#include "engine/core/World.h"
#include "engine/xr/XRSystem.h"

namespace engine {

bool XRDevice::isPresent() { return World::Current().GetSystem<XRSystem>().isPresent(); }

}  // namespace engine
