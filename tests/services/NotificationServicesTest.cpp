/*
 * Checks the notification services from both ends: the Android one must pass requests on to the
 * world's notification facility, and the null one must do no more than log. The first test
 * schedules through the service and reads the result back from the facility, so ids, delays and
 * cancellations are compared on the same list.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/sdk/notifications/LocalNotifications.h"
#include "services/AndroidNotificationService.h"
#include "services/NullNotificationService.h"
#include "tests/services/ServicesWorld.h"

namespace {

using services::test::ServicesWorld;

TEST(AndroidNotificationService, SchedulesWithTheAppIconsAndARedAccentUntilCancelled) {
    ServicesWorld env;
    auto& facility = env.env.world->GetSystem<engine::sdk::LocalNotifications>();
    AndroidNotificationService notifications(facility);
    const auto now = std::chrono::system_clock::now();
    const int later = notifications.ScheduleNotification(now + std::chrono::hours(2), "Snow!", "Come back");
    const int past = notifications.ScheduleNotification(now - std::chrono::minutes(1), "Santa", "He was here");
    EXPECT_NE(later, past);
    ASSERT_EQ(facility.scheduled().size(), 2u);
    const auto& first = facility.scheduled()[0].notification;
    // The service is given a point in time but the facility stores a delay, measured from a
    // slightly later clock reading; two hours is 7200 seconds, and the tolerance absorbs the time
    // between the readings.
    EXPECT_NEAR(first.delaySeconds, 7200.0, 5.0);
    EXPECT_EQ(first.title, "Snow!");
    EXPECT_EQ(first.message, "Come back");
    EXPECT_FALSE(first.largeIcon.empty());
    EXPECT_FALSE(first.smallIcon.empty());
    EXPECT_EQ(first.color, engine::Color::red);
    EXPECT_LT(facility.scheduled()[1].notification.delaySeconds, 0.0) << "a past time is handed on as it is";

    notifications.CancelNotification(later);
    ASSERT_EQ(facility.scheduled().size(), 1u);
    EXPECT_EQ(facility.scheduled()[0].id, past);
    notifications.CancelAllNotifications();
    EXPECT_TRUE(facility.scheduled().empty());
}

TEST(NullNotificationService, OnlyLogsEachCall) {
    ServicesWorld env;
    NullNotificationService notifications;
    notifications.CancelAllNotifications();
    notifications.CancelNotification(3);
    // The id is 0 for a request that schedules nothing.
    EXPECT_EQ(notifications.ScheduleNotification(std::chrono::system_clock::now(), "a", "b"), 0);
    // Comparing the whole list also proves the order and that nothing else was logged.
    EXPECT_EQ(env.Lines(), (std::vector<std::string>{"NullNotificationService.CancelAllNotifications",
                                                     "NullNotificationService.CancelNotification",
                                                     "NullNotificationService.ScheduleNotification"}));
}

}  // namespace
