#pragma once

#include <string>

#include "engine/sdk/common/AnswerChannel.h"
#include "services/AdsProvider.h"

namespace engine::sdk {
class RewardedAds;
enum class ShowResult;
}  // namespace engine::sdk

// Rewarded video on the engine's ad network (the phone's touch and magic-window modes). A show
// reports Showing at once, then Completed when the viewer watched to the end, or Failed when the
// ad was skipped or failed; a result arriving after the provider is gone is dropped. The network
// must outlive the provider. Main thread only.
class EngineAdsProvider : public AdsProvider {
public:
    struct Settings {
        std::string GameId = "4120977";           // the game's id at the network
        std::string PlacementId = "rewardedVideo";  // the rewarded-video placement
    };

    EngineAdsProvider(engine::sdk::RewardedAds& network, Settings settings)
        : m_network(network), m_settings(std::move(settings)) {}

    void Initialize() override;
    // The placement text is ignored: the rewarded-video placement is always the one shown.
    void Show(const std::string& id) override;
    bool IsReady() override;
    bool IsShowing() override;

private:
    void OnShowResult(engine::sdk::ShowResult result);

    engine::sdk::RewardedAds& m_network;
    Settings m_settings;
    engine::sdk::Lifetime m_lifetime;
};
