/*
 * A static front for the XRSystem of whichever world is current. It keeps nothing itself and looks
 * the system up on each call, so the answers follow a change of world. A load request is only
 * queued there: loadedDeviceName gives the old name until that system's next frame start.
 */
#include "engine/xr/XRSettings.h"

#include "engine/core/World.h"
#include "engine/xr/XRSystem.h"

namespace engine {

namespace {
XRSystem& System() { return World::Current().GetSystem<XRSystem>(); }
}  // namespace

const std::string& XRSettings::loadedDeviceName() { return System().loadedDeviceName(); }
void XRSettings::LoadDeviceByName(const std::string& name) { System().LoadDeviceByName(name); }
bool XRSettings::enabled() { return System().enabled(); }
void XRSettings::SetEnabled(bool enabled) { System().SetEnabled(enabled); }
void XRSettings::SetTrackingSource(std::shared_ptr<TrackingSource> source) {
    System().SetTrackingSource(std::move(source));
}

}  // namespace engine
