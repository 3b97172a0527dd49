#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector.h"

namespace engine {
class World;
}

namespace engine::sdk {

struct LocalNotification {
    double delaySeconds = 0.0;  // from now, real time; a negative delay is kept as given
    std::string title;
    std::string message;
    std::string smallIcon;
    std::string largeIcon;
    Color color = Color::white;
};

struct ScheduledNotification {
    int id = 0;
    std::int64_t due = 0;  // seconds since the Unix epoch
    LocalNotification notification;
};

// Stand-in for the phone's local notifications: scheduling, cancelling and cancelling all are
// recorded to the log and kept in "notifications.json" in the data folder, so ids and pending
// notifications persist across runs. Reached as World::Current().GetSystem<LocalNotifications>().
// Main thread only.
class LocalNotifications : public WorldSystem {
public:
    explicit LocalNotifications(World& world);

    // Returns the new notification's id: 1 for the first ever scheduled, counting up.
    int Schedule(const LocalNotification& notification);
    // Unknown ids are ignored.
    void Cancel(int id);
    void CancelAll();

    const std::vector<ScheduledNotification>& scheduled() const { return m_scheduled; }

private:
    std::filesystem::path path() const;
    void Load();
    void Save() const;

    int m_nextId = 1;
    std::vector<ScheduledNotification> m_scheduled;
};

}  // namespace engine::sdk
