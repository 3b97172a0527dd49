/*
 * Keeps a list of scheduled notifications in memory and mirrors it, with the id counter, in a JSON
 * file. The constructor loads the file once; after that the list in memory leads, and each change
 * writes the whole file again. Loading takes everything or nothing: a damaged file is logged and
 * leaves the list empty and the counter at its start. Nothing here shows a notification or removes
 * one that has come due.
 */
#include "engine/sdk/notifications/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"

namespace engine::sdk {
namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One scheduled notification as the file holds it.
struct EntryFile {
    int id = 0;
    std::int64_t due = 0;
    std::string title;
    std::string message;
    std::string smallIcon;
    std::string largeIcon;
    std::vector<float> color;
};
ENGINE_JSON_RECORD(EntryFile, id, due, title, message, smallIcon, largeIcon, color)

struct ScheduleFile {
    int nextId = 1;
    std::vector<EntryFile> scheduled;
};
ENGINE_JSON_RECORD(ScheduleFile, nextId, scheduled)

EntryFile ToFile(const ScheduledNotification& entry) {
    const auto& n = entry.notification;
    // The colour is written as r, g, b, a, the order in which FromFile indexes it.
    return EntryFile{entry.id, entry.due, n.title, n.message, n.smallIcon, n.largeIcon, {n.color.r, n.color.g, n.color.b, n.color.a}};
}

// Every entry must have every member and a colour of four numbers: an entry written by hand or
// cut short is damage, not defaults.
bool EntriesComplete(const Json::Value& json) {
    // Looks at the raw JSON before it is converted, where an absent member can still be told from
    // one holding a default value. A file without the "scheduled" array is refused too.
    const Json::Value* scheduled = json.Find("scheduled");
    if (scheduled == nullptr || !scheduled->isArray()) return false;
    for (const Json::Value& entry : scheduled->items()) {
        for (const char* member : {"id", "due", "title", "message", "smallIcon", "largeIcon", "color"}) {
            if (entry.Find(member) == nullptr) return false;
        }
        const Json::Value& color = *entry.Find("color");
        if (!color.isArray() || color.items().size() != 4) return false;
    }
    return true;
}

// Reads four colour numbers without checking, so it may only be given entries that passed
// EntriesComplete. The delay is not in the file: a reloaded entry has delaySeconds 0, and only
// `due` tells when it falls.
ScheduledNotification FromFile(const EntryFile& file) {
    ScheduledNotification entry;
    entry.id = file.id;
    entry.due = file.due;
    auto& n = entry.notification;
    n.title = file.title;
    n.message = file.message;
    n.smallIcon = file.smallIcon;
    n.largeIcon = file.largeIcon;
    n.color = Color{file.color[0], file.color[1], file.color[2], file.color[3]};
    return entry;
}

}  // namespace

LocalNotifications::LocalNotifications(World& /*world*/) { Load(); }

std::filesystem::path LocalNotifications::path() const {
    return std::filesystem::path(Application::persistentDataPath()) / "notifications.json";
}

void LocalNotifications::Load() {
    const FileContents file = FileReader::Read(path());
    // No file is the normal state before the first save, so it is not logged.
    if (file.status == FileContents::Status::Missing) return;
    if (!file.ok()) {
        Log::Error("Ignoring notifications.json: it " + file.reason);
        return;
    }
    ScheduleFile stored;
    stored.nextId = m_nextId;
    std::string error;
    const std::optional<Json::Value> json = Json::Parse(file.bytes, &error);
    if (json && !EntriesComplete(*json)) error = "an entry lacks a member";
    // `error` is also set when an entry is incomplete, which stops the conversion from running.
    // The members are touched only after every check has passed.
    if (!json || !error.empty() || !Json::FromValueOverwrite(*json, stored, &error)) {
        Log::Error("Ignoring notifications.json: " + error);
        return;
    }
    m_nextId = stored.nextId;
    for (const EntryFile& entry : stored.scheduled) m_scheduled.push_back(FromFile(entry));
}

void LocalNotifications::Save() const {
    ScheduleFile file;
    file.nextId = m_nextId;
    for (const auto& entry : m_scheduled) file.scheduled.push_back(ToFile(entry));
    if (!AtomicFile::Write(path(), Json::ToJson(file))) {
        Log::Warning("The scheduled notifications are kept in memory only until the next save");
    }
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
    // The counter is saved with the list, so a cancelled id does not come back after a restart:
    // with 1 and 2 scheduled and 2 cancelled, the file still holds nextId 3.
    const int id = m_nextId++;
    // Bounded so that the due time cannot overflow; a century is beyond any real schedule.
    constexpr double Century = 100.0 * 365.25 * 24 * 3600;
    // NaN and the infinities count as no delay. The rest is rounded to whole seconds: 2.6 at time
    // 1000 gives a due time of 1003, and -5 gives 995, already past.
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
    // An unknown id removes nothing, and then neither the file nor the log is touched.
    const auto removed = std::erase_if(m_scheduled, [id](const auto& entry) { return entry.id == id; });
    if (removed == 0) return;
    Save();
    Log::Info("Local notification " + std::to_string(id) + " cancelled");
}

// The id counter is left alone, so later notifications continue the numbering.
void LocalNotifications::CancelAll() {
    m_scheduled.clear();
    Save();
    Log::Info("Local notifications all cancelled");
}

}  // namespace engine::sdk
