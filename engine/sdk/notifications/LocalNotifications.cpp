#include "engine/sdk/notifications/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace engine::sdk {
namespace {

using Json = nlohmann::ordered_json;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Json ToJson(const ScheduledNotification& entry) {
    const auto& n = entry.notification;
    return Json{{"id", entry.id},
                {"due", entry.due},
                {"title", n.title},
                {"message", n.message},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"color", {n.color.r, n.color.g, n.color.b, n.color.a}}};
}

ScheduledNotification FromJson(const Json& json) {
    ScheduledNotification entry;
    entry.id = json.at("id").get<int>();
    entry.due = json.at("due").get<std::int64_t>();
    auto& n = entry.notification;
    n.title = json.at("title").get<std::string>();
    n.message = json.at("message").get<std::string>();
    n.smallIcon = json.at("smallIcon").get<std::string>();
    n.largeIcon = json.at("largeIcon").get<std::string>();
    const auto& color = json.at("color");
    n.color = Color{color.at(0).get<float>(), color.at(1).get<float>(), color.at(2).get<float>(), color.at(3).get<float>()};
    return entry;
}

}  // namespace

LocalNotifications::LocalNotifications(World& /*world*/) { Load(); }

std::filesystem::path LocalNotifications::path() const {
    return std::filesystem::path(Application::persistentDataPath()) / "notifications.json";
}

void LocalNotifications::Load() {
    const FileContents file = FileReader::Read(path());
    if (file.status == FileContents::Status::Missing) return;
    if (!file.ok()) {
        Log::Error("Ignoring notifications.json: it " + file.reason);
        return;
    }
    try {
        const Json json = Json::parse(file.bytes);
        m_nextId = json.at("nextId").get<int>();
        for (const auto& entry : json.at("scheduled")) m_scheduled.push_back(FromJson(entry));
    } catch (const Json::exception& e) {
        Log::Error(std::string("Ignoring notifications.json: ") + e.what());
        m_scheduled.clear();
    }
}

void LocalNotifications::Save() const {
    Json scheduled = Json::array();
    for (const auto& entry : m_scheduled) scheduled.push_back(ToJson(entry));
    const Json json{{"nextId", m_nextId}, {"scheduled", scheduled}};
    // A failed write is logged by the writer; the schedule stays in memory and is written again
    // with the next change.
    static_cast<void>(AtomicFile::Write(path(), json.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
    const int id = m_nextId++;
    // Bounded so that the due time cannot overflow; a century is beyond any real schedule.
    constexpr double Century = 100.0 * 365.25 * 24 * 3600;
    const double delay = std::isfinite(notification.delaySeconds)
                             ? std::clamp(notification.delaySeconds, -Century, Century) : 0.0;
    m_scheduled.push_back(ScheduledNotification{id, Now() + static_cast<std::int64_t>(std::llround(delay)), notification});
    Save();
    std::ostringstream line;
    line << "Local notification " << id << " scheduled in " << notification.delaySeconds << " s: " << notification.title
         << " - " << notification.message;
    Log::Info(line.str());
    return id;
}

void LocalNotifications::Cancel(int id) {
    const auto removed = std::erase_if(m_scheduled, [id](const auto& entry) { return entry.id == id; });
    if (removed == 0) return;
    Save();
    Log::Info("Local notification " + std::to_string(id) + " cancelled");
}

void LocalNotifications::CancelAll() {
    m_scheduled.clear();
    Save();
    Log::Info("Local notifications all cancelled");
}

}  // namespace engine::sdk
