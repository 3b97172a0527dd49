#include "services/AdsService.h"

#include "services/NullAdsProvider.h"

std::unique_ptr<IAdsProvider> AdsService::CreateProvider(AdsProviderType) {
    // The engine ad network and VR video-ad providers come with their engine/sdk stand-ins; until
    // then every kind, like an unknown number, gets the null provider.
    return std::make_unique<NullAdsProvider>();
}

void AdsService::Initialize() {
    Dispose();
    _adsProvider = CreateProvider(_adsProviderType);
    _adsProvider->Initialize();
    _adsProvider->StatusChanged().Subscribe(this, &AdsService::Relay);
}

void AdsService::Show(const std::string& id) {
    if (_adsProvider) _adsProvider->Show(id);
}

bool AdsService::IsReady() { return _adsProvider && _adsProvider->IsReady(); }

void AdsService::Dispose() {
    if (!_adsProvider) return;
    _adsProvider->StatusChanged().Unsubscribe(this, &AdsService::Relay);
    _adsProvider->Dispose();
    _adsProvider.reset();
}

void AdsService::Relay(const void*, const AdStatusChangedEventArgs& e) { m_statusChanged.Raise(this, e); }
