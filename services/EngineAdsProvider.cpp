/*
 * Shows rewarded video through the engine's ad network and reports each show as status events
 * through OnStatusChanged.
 */
#include "services/EngineAdsProvider.h"

#include "engine/sdk/ads/RewardedAds.h"

void EngineAdsProvider::Initialize() { m_network.Initialize(m_settings.GameId, false); }

void EngineAdsProvider::Show(const std::string&) {
    engine::sdk::ShowOptions options;
    // The result can arrive after this provider is destroyed, so the callback checks the weak
    // pointer before it touches `this`.
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    options.resultCallback = [this, alive](engine::sdk::ShowResult result) {
        if (!alive.expired()) OnShowResult(result);
    };
    m_network.Show(m_settings.PlacementId, std::move(options));
    OnStatusChanged(AdStatusChangedEventArgs(AdStatus::Showing));
}

// Finished alone counts as Completed; every other result, skips included, becomes Failed.
void EngineAdsProvider::OnShowResult(engine::sdk::ShowResult result) {
    const bool finished = result == engine::sdk::ShowResult::Finished;
    OnStatusChanged(AdStatusChangedEventArgs(finished ? AdStatus::Completed : AdStatus::Failed));
}

bool EngineAdsProvider::IsReady() { return m_network.IsReady(m_settings.PlacementId); }

bool EngineAdsProvider::IsShowing() { return m_network.isShowing(); }
