#pragma once

#include <map>
#include <string>

#include "services/INotificationService.h"

// The device's local notifications. Until the notification stand-in exists in engine/sdk this
// keeps the scheduled notifications in memory and delivers none.
class AndroidNotificationService : public INotificationService {
public:
    struct Scheduled {
        TimePoint when;
        std::string title;
        std::string message;
    };

    void CancelAllNotifications() override { m_scheduled.clear(); }
    void CancelNotification(int notificationId) override { m_scheduled.erase(notificationId); }
    int ScheduleNotification(TimePoint when, const std::string& title, const std::string& message) override;

    const std::map<int, Scheduled>& scheduled() const { return m_scheduled; }

private:
    std::map<int, Scheduled> m_scheduled;
    int m_nextId = 1;
};
