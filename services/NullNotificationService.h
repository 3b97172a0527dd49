#pragma once

#include "services/INotificationService.h"

// Schedules nothing; each call writes one log line.
class NullNotificationService : public INotificationService {
public:
    void CancelAllNotifications() override;
    void CancelNotification(int notificationId) override;
    int ScheduleNotification(TimePoint when, const std::string& title, const std::string& message) override;
};
