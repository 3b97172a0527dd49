/*
 * Turns an absolute time into the relative delay that the notification facility takes, and
 * forwards cancellations.
 */
#include "services/AndroidNotificationService.h"

#include "engine/sdk/notifications/LocalNotifications.h"

void AndroidNotificationService::CancelAllNotifications() { m_notifications.CancelAll(); }

void AndroidNotificationService::CancelNotification(int notificationId) { m_notifications.Cancel(notificationId); }

int AndroidNotificationService::ScheduleNotification(TimePoint when, const std::string& title,
                                                     const std::string& message) {
    engine::sdk::LocalNotification notification;
    // Counted as a double to keep fractions: a time 90.5 seconds ahead gives 90.5. The system
    // clock is read at this moment, so the time spent before the call is already taken off.
    notification.delaySeconds = std::chrono::duration<double>(when - std::chrono::system_clock::now()).count();
    notification.title = title;
    notification.message = message;
    notification.largeIcon = "app_icon";
    notification.smallIcon = "notify_icon_small";
    notification.color = engine::Color::red;
    return m_notifications.Schedule(notification);
}
