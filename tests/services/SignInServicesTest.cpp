#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "services/AndroidNotificationService.h"
#include "services/NullLeaderboardService.h"
#include "services/NullPlatformService.h"
#include "services/PlayfabLeaderboardService.h"
#include "services/PlayfabPlatformService.h"

namespace {

TEST(PlayfabPlatformService, ReportsOnALaterFrameWithoutAUser) {
    engine::World world;
    PlayfabPlatformService service;
    int reports = 0;
    service.Initialized().Subscribe(&reports, [&](const void* sender, const engine::EmptyEventArgs&) {
        EXPECT_EQ(sender, &service);
        ++reports;
    });
    service.Start();
    EXPECT_EQ(reports, 0) << "never inside Start";
    world.Step(0.02f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(service.CurrentUser(), nullptr);
    world.Step(0.02f);
    EXPECT_EQ(reports, 1);
}

TEST(PlayfabPlatformService, AnswerAfterTheServiceIsGoneIsDropped) {
    engine::World world;
    auto service = std::make_unique<PlayfabPlatformService>();
    service->Start();
    service.reset();
    world.Step(0.02f);
}

TEST(NullPlatformService, ReportsItsPlaceholderUserInsideStart) {
    Tolvane::NullPlatformService service;
    std::string playerId;
    service.Initialized().Subscribe(&playerId, [&](const void*, const engine::EmptyEventArgs&) {
        playerId = service.CurrentUser()->PlayerId();
    });
    service.Start();
    EXPECT_EQ(playerId, "12311");
    EXPECT_EQ(service.CurrentUser()->ID(), 666u);
}

TEST(LeaderboardServices, ReadsAnswerAtOnceAndSubmissionsCallOneCallback) {
    Tolvane::NullPlatformService platform;
    Tolvane::NullLeaderboardService null;
    Tolvane::PlayfabLeaderboardService playfab(platform);
    struct Case {
        Tolvane::ILeaderboardService* service;
        const char* submission;
    };
    for (const Case c : {Case{&null, "success"}, Case{&playfab, "Must be logged in to call this method"}}) {
        int reads = 0;
        c.service->GetEntries("global", 5, Tolvane::LeaderboardFilterType::None, Tolvane::LeaderboardStartAt::Top,
                              [&](const Tolvane::LeaderboardEntries& rows) {
                                  EXPECT_TRUE(rows.empty());
                                  ++reads;
                              });
        EXPECT_EQ(reads, 1);
        std::string outcome;
        c.service->SubmitScore("level_0", 500, [&] { outcome += "success"; },
                               [&](const std::string& message) { outcome += message; });
        EXPECT_EQ(outcome, c.submission);
    }
}

TEST(AndroidNotificationService, KeepsWhatIsScheduledUntilCancelled) {
    AndroidNotificationService notifications;
    const auto now = std::chrono::system_clock::now();
    const int first = notifications.ScheduleNotification(now, "Snow!", "Come back");
    const int second = notifications.ScheduleNotification(now, "Santa", "He is back");
    EXPECT_NE(first, second);
    notifications.CancelNotification(first);
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    EXPECT_EQ(notifications.scheduled().at(second).title, "Santa");
    notifications.CancelAllNotifications();
    EXPECT_TRUE(notifications.scheduled().empty());
}

}  // namespace
