#include "services/AndroidNotificationService.h"

int AndroidNotificationService::ScheduleNotification(TimePoint when, const std::string& title,
                                                     const std::string& message) {
    const int id = m_nextId++;
    m_scheduled[id] = Scheduled{when, title, message};
    return id;
}
