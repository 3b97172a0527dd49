/*
 * Owns one ad provider at a time and stands between it and the game. Initialize replaces the
 * provider with a new one of the chosen type, Show and IsReady are forwarded to it, and its status
 * events come back through Relay. Without a provider, Show does nothing and IsReady is false.
 */
#include "services/AdsService.h"

#include "engine/core/World.h"
#include "engine/sdk/ads/RewardedAds.h"
#include "engine/sdk/ads/VrVideoAds.h"
#include "services/EngineAdsProvider.h"
#include "services/NullAdsProvider.h"
#include "services/OmniVirtProvider.h"

std::unique_ptr<IAdsProvider> AdsService::CreateProvider(AdsProviderType type) const {
    engine::World& world = engine::World::Current();
    switch (type) {
        case AdsProviderType::EngineAds:
            return std::make_unique<EngineAdsProvider>(world.GetSystem<engine::sdk::RewardedAds>(), engineAds);
        case AdsProviderType::OmniVirt:
            return std::make_unique<OmniVirtProvider>(world.GetSystem<engine::sdk::VrVideoAds>(), adSpaceId);
        case AdsProviderType::None: break;
    }
    // A number outside the enumeration (from a scene file) means no ads, as None does.
    return std::make_unique<NullAdsProvider>();
}

void AdsService::Initialize() {
    Dispose();
    _adsProvider = CreateProvider(_adsProviderType);
    _adsProvider->Initialize();
    // Subscribed after the provider's own Initialize, so a status raised inside that call is not
    // relayed.
    _adsProvider->StatusChanged().Subscribe(this, &AdsService::Relay);
}

void AdsService::Show(const std::string& id) {
    if (_adsProvider) _adsProvider->Show(id);
}

bool AdsService::IsReady() { return _adsProvider && _adsProvider->IsReady(); }

void AdsService::Dispose() {
    if (!_adsProvider) return;
    // Unsubscribed first, so a status raised while the provider shuts down does not reach the
    // service's subscribers.
    _adsProvider->StatusChanged().Unsubscribe(this, &AdsService::Relay);
    _adsProvider->Dispose();
    _adsProvider.reset();
}

void AdsService::Relay(const void*, const AdStatusChangedEventArgs& e) { m_statusChanged.Raise(this, e); }
