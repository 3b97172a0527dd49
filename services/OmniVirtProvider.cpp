#include "services/OmniVirtProvider.h"

#include "engine/sdk/ads/VrVideoAds.h"
#include "utility/Dispatcher.h"

OmniVirtProvider::OmniVirtProvider(engine::sdk::VrVideoAds& network, int adSpaceId)
    : m_network(network), m_adSpaceId(adSpaceId) {}

OmniVirtProvider::~OmniVirtProvider() { DropAd(); }

void OmniVirtProvider::Initialize() { CreateAd(); }

void OmniVirtProvider::CreateAd() {
    _vrAd = m_network.Create(m_adSpaceId);
    _vrAd->StatusChanged().Subscribe(this, &OmniVirtProvider::OnAdStatusChanged);
    _vrAd->Load();
}

void OmniVirtProvider::DropAd() {
    if (!_vrAd) return;
    _vrAd->StatusChanged().Unsubscribe(this, &OmniVirtProvider::OnAdStatusChanged);
    _vrAd->Unload();
    _vrAd.reset();
}

void OmniVirtProvider::Dispose() {
    m_lifetime.Renew();  // a reload still on its way would bring the ad back
    DropAd();
}

void OmniVirtProvider::Show(const std::string&) {
    if (_vrAd) _vrAd->Show(true);
}

bool OmniVirtProvider::IsReady() { return _vrAd && _vrAd->IsReady(); }

bool OmniVirtProvider::IsShowing() { return _vrAd && _vrAd->IsShowing(); }

void OmniVirtProvider::OnAdStatusChanged(const void*, const engine::EmptyEventArgs&) {
    if (!_vrAd) return;
    // The library's states carry the same numbers as AdStatus.
    OnStatusChanged(AdStatusChangedEventArgs(static_cast<AdStatus>(_vrAd->state())));
    if (!_vrAd || !_vrAd->IsCompleted()) return;
    // A completed ad cannot be shown again; the swap waits a frame so that the subscribers of
    // this status finish with the old ad first.
    Tolvane::Ostrum::Dispatcher::Instance().StartCoroutine(ReloadRoutine(m_lifetime.Watch()));
}

engine::Routine OmniVirtProvider::ReloadRoutine(std::weak_ptr<const void> alive) {
    co_await engine::NextFrame();
    if (alive.expired()) co_return;
    DropAd();
    CreateAd();
}
