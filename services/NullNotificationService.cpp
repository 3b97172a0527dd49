/*
 * Writes the name of the called method to the log and ignores its arguments.
 */
#include "services/NullNotificationService.h"

#include "engine/platform/Log.h"

void NullNotificationService::CancelAllNotifications() {
    engine::Log::Info("NullNotificationService.CancelAllNotifications");
}

void NullNotificationService::CancelNotification(int) {
    engine::Log::Info("NullNotificationService.CancelNotification");
}

int NullNotificationService::ScheduleNotification(TimePoint, const std::string&, const std::string&) {
    engine::Log::Info("NullNotificationService.ScheduleNotification");
    // Each call gives the same id, so it cannot tell two notifications apart.
    return 0;
}
