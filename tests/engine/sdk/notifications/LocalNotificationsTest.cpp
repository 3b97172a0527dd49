/*
 * Schedules and cancels local notifications, then restarts the world to see what was kept on disk.
 * Ids come from a counter that is stored with the list, so a cancelled id isn't handed out again.
 * The log is compared as well, since each successful call reports itself there.
 */
#include "engine/sdk/notifications/LocalNotifications.h"

#include "tests/engine/sdk/SdkTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace engine::sdk {
namespace {

class LocalNotificationsTest : public testing::Test {
protected:
    LocalNotifications& notifications() { return World::Current().GetSystem<LocalNotifications>(); }

    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& entry : notifications().scheduled()) ids.push_back(entry.id);
        return ids;
    }

    test::SdkWorld env;
};

TEST_F(LocalNotificationsTest, ScheduleCancelAndCancelAllAreLoggedAndPersist) {
    test::LogCapture log;
    const LocalNotification reminder{3600.0, "Snow!", "Come back", "icon_small", "icon_large", Color::red};
    EXPECT_EQ(notifications().Schedule(reminder), 1);
    // A negative delay is accepted, takes an id and is logged as given.
    EXPECT_EQ(notifications().Schedule({-5.0, "Late", "in the past", "", "", Color::white}), 2);
    EXPECT_EQ(notifications().Schedule(reminder), 3);
    notifications().Cancel(2);
    notifications().Cancel(99);
    // Three schedules and one cancel: the unknown id 99 logs nothing.
    ASSERT_EQ(log.messages().size(), 4u);
    EXPECT_EQ(log.messages()[0].text, "Local notification 1 scheduled in 3600 s: Snow! - Come back");
    EXPECT_EQ(log.messages()[1].text, "Local notification 2 scheduled in -5 s: Late - in the past");
    EXPECT_EQ(log.messages()[3].text, "Local notification 2 cancelled");

    env.Restart();
    EXPECT_THAT(Ids(), testing::ElementsAre(1, 3));
    EXPECT_EQ(notifications().scheduled()[0].notification.color, Color::red);
    EXPECT_EQ(notifications().scheduled()[0].notification.largeIcon, "icon_large");
    // The counter survives the restart, so the next id is 4 although 2 is free, and 5 after
    // everything was cancelled.
    EXPECT_EQ(notifications().Schedule(reminder), 4);
    notifications().CancelAll();
    env.Restart();
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(notifications().Schedule(reminder), 5);
}

TEST_F(LocalNotificationsTest, ADamagedFileIsLoggedAndStartsEmpty) {
    // Valid JSON, but the entry has nothing besides its id. It must not be loaded halfway: the
    // list starts empty and one error is logged.
    std::ofstream(env.folder.path() / "notifications.json") << R"({"nextId": 4, "scheduled": [{"id": 1}]})";
    // Opened before the restart to catch an error raised while the new world starts.
    test::LogCapture log;
    env.Restart();
    EXPECT_TRUE(Ids().empty());
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].type, LogType::Error);
}

}  // namespace
}  // namespace engine::sdk
