/*
 * Logs the switches only; isShowing() reads the component's own active state.
 */
#include "engine/sdk/ads/Billboards.h"

#include "engine/platform/Log.h"

namespace engine::sdk {

void Billboards::OnEnable() { Log::Info("Billboards shown"); }

void Billboards::OnDisable() { Log::Info("Billboards hidden"); }

}  // namespace engine::sdk
