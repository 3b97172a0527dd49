#pragma once

#include <string>

namespace engine::sdk {

class RemoteConfig;

// How a simulated ad network behaves, read from the remote configuration under the network's
// prefix: "<prefix>fill" (bool, true: an ad is available), "<prefix>fail_show" (bool, false),
// "<prefix>skip" (bool, false: the viewer watches to the end), "<prefix>load_seconds" (1.0) and
// "<prefix>show_seconds" (3.0), both real time; a negative time reads as 0.
struct AdSimulation {
    bool fill = true;
    bool failShow = false;
    bool skip = false;
    float loadSeconds = 1.0f;
    float showSeconds = 3.0f;

    static AdSimulation Read(const RemoteConfig& config, const std::string& prefix);
};

}  // namespace engine::sdk
