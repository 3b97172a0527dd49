#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Event.h"
#include "services/AdStatusChangedEventArgs.h"
#include "services/AdsProviderType.h"
#include "services/EngineAdsProvider.h"
#include "services/IAdsProvider.h"

// The scene's ads front: creates the provider named by Provider() on Initialize and relays its
// statuses, with the service as sender. Show and IsReady go to the newest provider; call
// Initialize first. Main thread only.
class AdsService : public engine::Component {
public:
    AdsProviderType Provider() const { return _adsProviderType; }
    void SetProvider(AdsProviderType provider) { _adsProviderType = provider; }

    // A second call disposes the earlier provider and drops its subscription, so a stale ad can
    // never report to the hub.
    void Initialize();
    void Show(const std::string& id);
    bool IsReady();
    void Dispose();

    engine::Event<AdStatusChangedEventArgs>& StatusChanged() { return m_statusChanged; }
    // The current provider; null before the first Initialize.
    IAdsProvider* CurrentProvider() const { return _adsProvider.get(); }

    void OnDestroy() override { Dispose(); }

    // The ids the networks issued to the game, used by the providers made after a change.
    EngineAdsProvider::Settings engineAds;
    int adSpaceId = 5311;  // the game's ad space at the VR video-ad network

private:
    std::unique_ptr<IAdsProvider> CreateProvider(AdsProviderType type) const;
    void Relay(const void* sender, const AdStatusChangedEventArgs& e);

    AdsProviderType _adsProviderType = AdsProviderType::None;
    std::unique_ptr<IAdsProvider> _adsProvider;
    engine::Event<AdStatusChangedEventArgs> m_statusChanged;
};
