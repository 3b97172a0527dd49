/*
 * Drives rewarded ads, VR video ads and billboards through a stepped world and checks when each
 * state or result shows up. Ad tests call Configure first, which writes the timing configuration
 * and restarts the world; script rules, watchers and ads come after it, because they belong to the
 * new world. Calls such as Initialize, Load and Show are followed by Steps, since their outcome
 * arrives in later frames. Frame counts leave a small margin around the configured seconds: a 0.1
 * s load is 5 frames of 0.02 s, so tests wait 6 or 7.
 */
#include "engine/sdk/ads/Billboards.h"
#include "engine/sdk/ads/RewardedAds.h"
#include "engine/sdk/ads/VrVideoAds.h"

#include "engine/core/GameObject.h"
#include "tests/engine/sdk/SdkTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace engine::sdk {
namespace {

// Frames are 0.02 s of real time: loads take 5 frames, shows 10.
constexpr const char* FastAds = R"({"rewarded_ads_load_seconds": 0.1, "rewarded_ads_show_seconds": 0.2,
                                    "vr_ads_load_seconds": 0.1, "vr_ads_show_seconds": 0.2)";

// The accessors look the systems up in the current world on each call, so they stay valid after a
// restart, which a stored reference would not.
class AdsTest : public testing::Test {
protected:
    // FastAds has no closing brace, so extra can add members before the brace is written here. A
    // non-empty extra must therefore start with a comma.
    void Configure(const std::string& extra = {}) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the restart.
        std::ofstream(env.folder.path() / "remote-config.json") << FastAds << extra << "}";
        env.Restart();
    }
    RewardedAds& rewarded() { return World::Current().GetSystem<RewardedAds>(); }
    VrVideoAds& vr() { return World::Current().GetSystem<VrVideoAds>(); }

    // Records in `states` the state at each of the ad's status changes.
    void Watch(VrVideoAd& ad) {
        // The handler holds the ad by reference and reads its state during the event, so each
        // entry is the state at that change, not the final one.
        ad.StatusChanged().Subscribe(this, [this, &ad](const void*, const EmptyEventArgs&) {
            states.push_back(ad.state());
        });
    }

    test::SdkWorld env;
    std::vector<VrAdState> states;
};

TEST_F(AdsTest, ARewardedAdLoadsShowsForAWhileAndFinishes) {
    Configure();
    rewarded().Initialize("1234567", false);
    EXPECT_FALSE(rewarded().isInitialized());
    env.Steps(1);
    EXPECT_TRUE(rewarded().isInitialized());
    EXPECT_FALSE(rewarded().IsReady("rewardedVideo"));
    // Six frames are 0.12 s, one more than the 0.1 s load needs.
    env.Steps(6);
    ASSERT_TRUE(rewarded().IsReady("rewardedVideo"));
    EXPECT_TRUE(rewarded().IsReady("any placement"));

    std::vector<ShowResult> results;
    rewarded().Show("rewardedVideo", {[&](ShowResult result) { results.push_back(result); }});
    EXPECT_TRUE(rewarded().isShowing());
    EXPECT_FALSE(rewarded().IsReady("rewardedVideo"));
    // Eight frames are 0.16 s of the 0.2 s show, so no result is due yet; three more make 0.22 s
    // and pass its end.
    env.Steps(8);
    EXPECT_TRUE(results.empty());
    env.Steps(3);
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Finished));
    EXPECT_FALSE(rewarded().isShowing());
    env.Steps(6);
    EXPECT_TRUE(rewarded().IsReady("rewardedVideo"));  // the next one has loaded
}

// Nothing was initialised, so no ad can be ready. The failure must still come from a frame and not
// from inside Show, so callers see one order of events for success and failure.
TEST_F(AdsTest, ShowingWithoutAReadyAdFailsInALaterFrame) {
    Configure();
    std::vector<ShowResult> results;
    rewarded().Show("rewardedVideo", {[&](ShowResult result) { results.push_back(result); }});
    EXPECT_TRUE(results.empty());
    env.Steps(1);
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Failed));
}

TEST_F(AdsTest, SkippedAndFailedShowsFromTheConfigurationAndTheScript) {
    Configure(R"(, "rewarded_ads_skip": true)");
    // The rule counts calls: the first Show follows the configuration and is skipped, the second
    // fails despite the same skip setting.
    rewarded().script().FailCall("Show", 2, "broken");
    rewarded().Initialize("1234567", false);
    std::vector<ShowResult> results;
    for (int i = 0; i < 2; ++i) {
        // Covers initialisation and the first load in round one, and the load of the next ad in
        // round two.
        env.Steps(7);
        ASSERT_TRUE(rewarded().IsReady("rewardedVideo"));
        rewarded().Show("rewardedVideo", {[&](ShowResult result) { results.push_back(result); }});
        env.Steps(11);
    }
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Skipped, ShowResult::Failed));
}

TEST_F(AdsTest, ARewardedAdThatFailsToLoadIsNeverReady) {
    Configure();
    rewarded().script().Refuse("Load", "no network");
    test::LogCapture log;
    rewarded().Initialize("1234567", false);
    env.Steps(30);
    EXPECT_TRUE(rewarded().isInitialized());
    EXPECT_FALSE(rewarded().IsReady("rewardedVideo"));
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back().type, LogType::Warning);
}

// The configuration is rewritten while the world runs, without a restart, so the ad system has to
// notice the change and try to load again by itself.
TEST_F(AdsTest, WithoutFillARewardedAdBecomesReadyOnceFillReturns) {
    Configure(R"(, "rewarded_ads_fill": false)");
    rewarded().Initialize("1234567", false);
    env.Steps(30);
    EXPECT_FALSE(rewarded().IsReady("rewardedVideo"));
    std::ofstream(env.folder.path() / "remote-config.json", std::ios::trunc) << FastAds << "}";
    env.Steps(12);
    EXPECT_TRUE(rewarded().IsReady("rewardedVideo"));
}

TEST_F(AdsTest, InitialisingWithoutAGameIdIsRefused) {
    Configure();
    rewarded().Initialize("", false);
    env.Steps(10);
    EXPECT_FALSE(rewarded().isInitialized());
}

TEST_F(AdsTest, AVrAdGoesThroughItsStatesInLaterFrames) {
    Configure();
    const auto ad = vr().Create(1234);
    Watch(*ad);
    ad->Load();
    // Load leaves the state alone until the next frame, which gives the caller time to subscribe
    // after calling it.
    EXPECT_EQ(ad->state(), VrAdState::Idle);
    env.Steps(1);
    EXPECT_THAT(states, testing::ElementsAre(VrAdState::Loading));
    env.Steps(6);
    EXPECT_TRUE(ad->IsReady());
    ad->Show(true);
    env.Steps(1);
    EXPECT_TRUE(ad->IsShowing());
    env.Steps(11);
    EXPECT_TRUE(ad->IsCompleted());
    EXPECT_THAT(states, testing::ElementsAre(VrAdState::Loading, VrAdState::Ready, VrAdState::Showing,
                                             VrAdState::Completed));
}

TEST_F(AdsTest, AVrAdWithoutFillFailsToLoad) {
    Configure(R"(, "vr_ads_fill": false)");
    const auto ad = vr().Create(1234);
    Watch(*ad);
    ad->Load();
    env.Steps(10);
    EXPECT_THAT(states, testing::ElementsAre(VrAdState::Loading, VrAdState::Failed));
    ad->Show(true);  // not ready: nothing happens
    env.Steps(20);
    // Still the two entries from loading: a Show that is ignored raises no status change either.
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(AdsTest, AVrAdScriptedToFailItsShowEndsFailed) {
    Configure();
    vr().script().Refuse("Show", "broken");
    const auto ad = vr().Create(1234);
    Watch(*ad);
    ad->Load();
    env.Steps(7);
    ad->Show(true);
    env.Steps(12);
    EXPECT_THAT(states, testing::ElementsAre(VrAdState::Loading, VrAdState::Ready, VrAdState::Showing,
                                             VrAdState::Failed));
}

TEST_F(AdsTest, AnUnloadedOrDestroyedVrAdHearsNothingMore) {
    Configure();
    auto ad = vr().Create(1234);
    Watch(*ad);
    ad->Load();
    env.Steps(1);
    // Unload resets the state at once and raises no event, so the list keeps its single Loading
    // entry.
    ad->Unload();
    EXPECT_EQ(ad->state(), VrAdState::Idle);
    env.Steps(10);
    EXPECT_THAT(states, testing::ElementsAre(VrAdState::Loading));
    ad->Load();
    // The ad is destroyed before any frame runs, so even the Loading change of this second Load is
    // still pending and must be dropped with it.
    ad.reset();
    env.Steps(10);
    EXPECT_EQ(states.size(), 1u);
}

// No frame is stepped here: showing follows the active flag of the object immediately.
TEST_F(AdsTest, BillboardsShowWithTheirObject) {
    auto* object = GameObject::Create("Billboards", nullptr);
    auto* billboards = object->AddComponent<Billboards>();
    EXPECT_TRUE(billboards->isShowing());
    object->SetActive(false);
    EXPECT_FALSE(billboards->isShowing());
    object->SetActive(true);
    EXPECT_TRUE(billboards->isShowing());
}

}  // namespace
}  // namespace engine::sdk
