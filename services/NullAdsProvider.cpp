/*
 * Logs each call and reports a Completed status from Show, so code that waits for an ad's end
 * still runs.
 */
#include "services/NullAdsProvider.h"

#include "engine/platform/Log.h"

void NullAdsProvider::Initialize() { engine::Log::Info("Initialized NullAdsProvider"); }

void NullAdsProvider::Show(const std::string& id) {
    engine::Log::Info("Show " + id);
    OnStatusChanged(AdStatusChangedEventArgs(AdStatus::Completed));
}
