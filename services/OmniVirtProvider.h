#pragma once

#include <memory>

#include "engine/sdk/common/AnswerChannel.h"
#include "engine/time/Routine.h"
#include "services/AdsProvider.h"

namespace engine::sdk {
class VrVideoAds;
class VrVideoAd;
}  // namespace engine::sdk

// A video ad in the headset view from the VR video-ad library. Every state of the current ad is
// relayed; a frame after an ad completes, a routine on the main-thread dispatcher replaces it by a
// new one that starts loading (a failed ad is not replaced). Events of a replaced or unloaded ad no longer reach the provider,
// and nothing it scheduled runs once it is gone. The library must outlive the provider. Main
// thread only.
class OmniVirtProvider : public AdsProvider {
public:
    OmniVirtProvider(engine::sdk::VrVideoAds& network, int adSpaceId);
    ~OmniVirtProvider() override;

    void Initialize() override;
    void Dispose() override;
    // The placement text is ignored; the ad shows in cardboard (stereo) mode.
    void Show(const std::string& id) override;
    bool IsReady() override;
    bool IsShowing() override;

    // The current ad; null before Initialize and after Dispose.
    const engine::sdk::VrVideoAd* CurrentAd() const { return _vrAd.get(); }

private:
    void CreateAd();
    void DropAd();
    void OnAdStatusChanged(const void* sender, const engine::EmptyEventArgs& e);
    // `alive` watches this provider: the routine outlives it on the dispatcher.
    engine::Routine ReloadRoutine(std::weak_ptr<const void> alive);

    engine::sdk::VrVideoAds& m_network;
    int m_adSpaceId;
    std::unique_ptr<engine::sdk::VrVideoAd> _vrAd;
    engine::sdk::Lifetime m_lifetime;
};
