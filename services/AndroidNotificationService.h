#pragma once

#include <string>

#include "services/INotificationService.h"

namespace engine::sdk {
class LocalNotifications;
}

// The phone's local notifications, with the application's icon and a red accent. The facility
// must outlive the service. Main thread only.
class AndroidNotificationService : public INotificationService {
public:
    explicit AndroidNotificationService(engine::sdk::LocalNotifications& notifications)
        : m_notifications(notifications) {}

    void CancelAllNotifications() override;
    void CancelNotification(int notificationId) override;
    // The delay is `when` minus now; a time in the past gives a negative delay, handed on as it is.
    int ScheduleNotification(TimePoint when, const std::string& title, const std::string& message) override;

private:
    engine::sdk::LocalNotifications& m_notifications;
};
