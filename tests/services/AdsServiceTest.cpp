/*
 * Checks that the ads service picks a provider by type, passes the provider's statuses on to its
 * subscribers, and stops listening to a provider once it is replaced; a last test switches
 * billboards on and off. The fixture writes a configuration with short load and show times,
 * creates the service and collects each reported status in one list. Tests choose a provider, wait
 * until an ad is ready, show it and compare that list. The configuration has to be in place before
 * the service is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/ads/Billboards.h"
#include "engine/sdk/ads/VrVideoAds.h"
#include "services/AdsService.h"
#include "services/BillboardService.h"
#include "services/EngineAdsProvider.h"
#include "services/NullAdsProvider.h"
#include "services/OmniVirtProvider.h"
#include "tests/services/ServicesWorld.h"

namespace {

using services::test::ServicesWorld;

// Frames are 0.02 s of real time: loads take 5 frames, shows 10.
constexpr const char* FastAds = R"({"rewarded_ads_load_seconds": 0.1, "rewarded_ads_show_seconds": 0.2,
    "vr_ads_load_seconds": 0.1, "vr_ads_show_seconds": 0.2)";

class AdsServiceTest : public testing::Test {
protected:
    // The base configuration is JSON without its closing brace, which is added here. Extra
    // settings must therefore begin with a comma.
    void Make(const std::string& extra = {}) {
        env.Configure(FastAds + extra + "}");
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsService>();
        ads->StatusChanged().Subscribe(this, [this](const void* sender, const AdStatusChangedEventArgs& e) {
            // Some tests call Make() repeatedly in one world. The check compares with the newest
            // service, so a late status from an earlier one would fail here.
            EXPECT_EQ(sender, ads);
            seen.push_back(e.Status);
        });
    }
    void Use(AdsProviderType type) {
        ads->SetProvider(type);
        ads->Initialize();
    }
    // Steps until the current provider has an ad ready (or a second has passed).
    void UntilReady() {
        // The limit of 50 frames is one second, ten times the configured load time, and keeps a
        // provider that never gets ready from hanging the test.
        for (int i = 0; i < 50 && !ads->IsReady(); ++i) env.Settle(1);
        ASSERT_TRUE(ads->IsReady());
    }

    ServicesWorld env;
    AdsService* ads = nullptr;
    std::vector<AdStatus> seen;
};

TEST_F(AdsServiceTest, EachKindMakesItsProviderAndUnknownNumbersMakeNoAds) {
    Make();
    struct Case {
        int type;
        bool null;
    };
    // The order matters: the last number is an unknown one, so the provider that makes no ads is
    // still in place for the checks after the loop.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{0, true}, Case{7, true}}) {
        Use(static_cast<AdsProviderType>(c.type));
        EXPECT_EQ(dynamic_cast<NullAdsProvider*>(ads->CurrentProvider()) != nullptr, c.null) << c.type;
    }
    EXPECT_FALSE(ads->IsReady());
    // Drops what the four initialisations may have reported, so that the list holds only the
    // result of Show.
    seen.clear();
    ads->Show("wheel");
    // This provider is never ready, yet Show reports completion at once, so a caller waiting for
    // the result is not left hanging.
    EXPECT_EQ(seen, std::vector<AdStatus>{AdStatus::Completed}) << "before Show returns";
    const auto lines = env.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Show wheel"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Initialized NullAdsProvider"), lines.end());
}

TEST_F(AdsServiceTest, EngineAdsReportShowingThenTheirResult) {
    struct Case {
        const char* config;
        AdStatus end;
    };
    for (const Case c : {Case{"", AdStatus::Completed}, Case{R"(, "rewarded_ads_skip": true)", AdStatus::Failed},
                         Case{R"(, "rewarded_ads_fail_show": true)", AdStatus::Failed}}) {
        Make(c.config);
        Use(AdsProviderType::EngineAds);
        UntilReady();
        ads->Show("any placement");
        // The list holds nothing but Showing, although an ad has been loaded: this provider,
        // unlike the VR one below, reports no loading or ready status.
        EXPECT_EQ(seen, std::vector<AdStatus>{AdStatus::Showing});
        EXPECT_TRUE(ads->CurrentProvider()->IsShowing());
        // 15 frames outlast the 10 that a show takes.
        for (int i = 0; i < 15; ++i) env.Settle(1);
        EXPECT_EQ(seen, (std::vector<AdStatus>{AdStatus::Showing, c.end})) << c.config;
        // The list belongs to the fixture and outlives the round, so it is emptied for the next
        // configuration.
        seen.clear();
    }
}

TEST_F(AdsServiceTest, ACompletedVrAdIsReplacedOnceAFrameLater) {
    Make();
    Use(AdsProviderType::OmniVirt);
    auto* provider = dynamic_cast<OmniVirtProvider*>(ads->CurrentProvider());
    ASSERT_NE(provider, nullptr);
    UntilReady();
    EXPECT_EQ(seen, (std::vector<AdStatus>{AdStatus::Loading, AdStatus::Ready}));
    // Kept only to compare identity; it is not dereferenced after the ad has been replaced.
    const engine::sdk::VrVideoAd* first = provider->CurrentAd();
    ads->Show("wheel");
    int frames = 0;
    while (std::find(seen.begin(), seen.end(), AdStatus::Completed) == seen.end() && frames++ < 50) env.Settle(1);
    EXPECT_EQ(seen, (std::vector<AdStatus>{AdStatus::Loading, AdStatus::Ready, AdStatus::Showing, AdStatus::Completed}));
    EXPECT_EQ(provider->CurrentAd(), first) << "still the old ad in the frame it completed";
    // The first frame swaps in a new ad object, and the second finds it loading.
    env.Settle(1);
    ASSERT_NE(provider->CurrentAd(), first);
    env.Settle(1);
    EXPECT_EQ(provider->CurrentAd()->state(), engine::sdk::VrAdState::Loading);
    UntilReady();
    EXPECT_EQ(seen.back(), AdStatus::Ready);
    // One Loading belongs to the first ad and one to its replacement; a third would mean that the
    // completion had been handled twice.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), AdStatus::Loading), 2) << "exactly one new ad";
}

TEST_F(AdsServiceTest, ASecondInitializeSilencesTheEarlierProvider) {
    for (const AdsProviderType earlier : {AdsProviderType::EngineAds, AdsProviderType::OmniVirt}) {
        Make();
        Use(earlier);
        UntilReady();
        ads->Show("wheel");
        // The provider is replaced while its ad is still showing. The 20 frames that follow are
        // twice the show time, so the ad would have completed by then. Nothing is shown on the new
        // provider, so a Completed could only come from the old one.
        Use(AdsProviderType::None);
        for (int i = 0; i < 20; ++i) env.Settle(1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), AdStatus::Completed), 0)
            << "a stale ad can never grant a reward";
        seen.clear();
    }
}

TEST(BillboardService, SwitchesEveryBillboardUnderItsObject) {
    ServicesWorld env;
    auto* service = engine::GameObject::Create("Billboards")->AddComponent<BillboardService>();
    std::vector<engine::sdk::Billboards*> boards;
    for (int i = 0; i < 2; ++i) {
        boards.push_back(engine::GameObject::Create("Board", &service->transform())->AddComponent<engine::sdk::Billboards>());
    }
    // Both values are applied in turn to the same service, so the result cannot depend on how a
    // billboard starts out.
    service->Initialize(false);
    for (auto* board : boards) EXPECT_FALSE(board->isShowing());
    service->Initialize(true);
    for (auto* board : boards) EXPECT_TRUE(board->isShowing());
}

}  // namespace
