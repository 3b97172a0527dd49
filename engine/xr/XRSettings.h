#pragma once

#include <memory>
#include <string>

#include "engine/xr/TrackingSource.h"

namespace engine {

// The running world's VR device. Devices known: "cardboard", "daydream", "oculus"; "None"
// unloads. Main thread.
class XRSettings {
public:
    // "" while no device is loaded.
    static const std::string& loadedDeviceName();
    // Takes effect at the start of the next frame, as on the phone platforms.
    static void LoadDeviceByName(const std::string& name);
    // Stereo rendering: true only while it is switched on and a device is loaded; the switch
    // keeps its value across device loads.
    static bool enabled();
    static void SetEnabled(bool enabled);
    static void SetTrackingSource(std::shared_ptr<TrackingSource> source);
};

}  // namespace engine
