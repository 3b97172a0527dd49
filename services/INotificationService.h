#pragma once

#include <chrono>
#include <string>

// Local notifications on the device.
class INotificationService {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~INotificationService() = default;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelNotification(int notificationId) = 0;
    // Returns the id of the scheduled notification.
    virtual int ScheduleNotification(TimePoint when, const std::string& title, const std::string& message) = 0;
};
