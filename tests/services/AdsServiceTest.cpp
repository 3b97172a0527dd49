#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/AdsService.h"
#include "services/NullAdsProvider.h"

namespace {

TEST(AdsService, NullProviderCompletesEveryShowAtOnceThroughTheNewestProvider) {
    engine::World world;
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsService>();
    std::vector<AdStatus> seen;
    const void* sender = nullptr;
    ads->StatusChanged().Subscribe(&seen, [&](const void* s, const AdStatusChangedEventArgs& e) {
        sender = s;
        seen.push_back(e.Status);
    });
    for (int type : {0, 1, 2, 7}) {
        ads->SetProvider(static_cast<AdsProviderType>(type));
        ads->Initialize();
        EXPECT_NE(dynamic_cast<NullAdsProvider*>(ads->CurrentProvider()), nullptr) << type;
    }
    EXPECT_FALSE(ads->IsReady());

    ads->Show("wheel");

    EXPECT_EQ(seen, std::vector<AdStatus>{AdStatus::Completed}) << "earlier providers no longer relay";
    EXPECT_EQ(sender, ads);
}

TEST(AdsService, ShowAndReadyBeforeInitializeFindNoProvider) {
    engine::World world;
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsService>();
    ads->Show("wheel");
    EXPECT_FALSE(ads->IsReady());
    EXPECT_EQ(ads->CurrentProvider(), nullptr);
}

}  // namespace
