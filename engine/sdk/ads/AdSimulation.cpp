/*
 * Builds an AdSimulation from configuration keys formed as prefix plus setting name.
 */
#include "engine/sdk/ads/AdSimulation.h"

#include <algorithm>

#include "engine/sdk/remoteconfig/RemoteConfig.h"

namespace engine::sdk {

AdSimulation AdSimulation::Read(const RemoteConfig& config, const std::string& prefix) {
    // Supplies the fallback for each missing key, so the defaults are written only in the struct's
    // member initialisers.
    const AdSimulation defaults;
    AdSimulation simulation;
    simulation.fill = config.GetBool(prefix + "fill", defaults.fill);
    simulation.failShow = config.GetBool(prefix + "fail_show", defaults.failShow);
    simulation.skip = config.GetBool(prefix + "skip", defaults.skip);
    // Clamped so that a caller adding it to the present time never gets a moment in the past.
    simulation.loadSeconds = std::max(0.0f, config.GetFloat(prefix + "load_seconds", defaults.loadSeconds));
    simulation.showSeconds = std::max(0.0f, config.GetFloat(prefix + "show_seconds", defaults.showSeconds));
    return simulation;
}

}  // namespace engine::sdk
