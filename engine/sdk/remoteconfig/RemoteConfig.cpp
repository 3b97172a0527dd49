/*
 * Serves typed settings from one JSON object held in memory, which Reload replaces as a whole from
 * a file. Reload runs in the constructor, from the per-frame check when the file's stamp has
 * changed, and from the answer that ForceUpdate posts; the last two then raise the update event.
 * The getters read only the values in memory and never touch the file.
 */
#include "engine/sdk/remoteconfig/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <sys/stat.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace engine::sdk {

// The channel takes a watch on m_lifetime, so m_lifetime must stay declared before m_channel. This
// first read raises no event.
RemoteConfig::RemoteConfig(World& world) : m_channel(world.mainThreadQueue(), m_lifetime.Watch()) { Reload(); }

std::filesystem::path RemoteConfig::path() const {
    return std::filesystem::path(Application::persistentDataPath()) / "remote-config.json";
}

const std::filesystem::path& RemoteConfig::WatchedPath() const {
    const std::uint64_t key = Application::persistentDataPathKey();
    // Key 0 never counts as a match, so the path is then built anew on each call.
    if (key == 0 || key != m_watchedKey) {
        m_watchedPath = path();
        m_watchedKey = Application::persistentDataPathKey();
    }
    return m_watchedPath;
}

// One stat for both: the check runs every frame.
std::optional<RemoteConfig::FileStamp> RemoteConfig::Stamp() const {
    struct stat info {};
    // A missing file has no stamp, and two absent stamps compare equal: a file that stays away
    // causes no reload, while one that appears or vanishes does.
    if (::stat(WatchedPath().c_str(), &info) != 0) return std::nullopt;
    return FileStamp{info.st_mtim.tv_sec, info.st_mtim.tv_nsec, static_cast<std::uintmax_t>(info.st_size)};
}

bool RemoteConfig::Reload() {
    // Taken before the read: a change made in between leaves an old stamp, and a later check can
    // still see the difference. It is stored even if the read fails, so a broken file is not read
    // and logged again every frame.
    m_stamp = Stamp();
    const FileContents file = FileReader::Read(path(), Json::kMaxBytes);
    if (file.status == FileContents::Status::Missing) {
        // A missing file is a success that clears the values, unlike an unreadable one, which
        // keeps them.
        m_values = Json::Value::MakeObject();
        return true;
    }
    if (!file.ok()) {
        Log::Error("Ignoring " + path().string() + ": it " + file.reason);
        return false;
    }
    std::string error;
    std::optional<Json::Value> parsed = Json::Parse(file.bytes, &error);
    if (!parsed || !parsed->isObject()) {
        Log::Error("Ignoring " + path().string() + ": " + (parsed ? std::string("it is not a JSON object") : error));
        return false;
    }
    m_values = std::move(*parsed);
    return true;
}

void RemoteConfig::OnAfterUpdate() {
    // The stat is made only when the watch reports a possible change.
    if (!m_watch.MayHaveChanged(WatchedPath()) || Stamp() == m_stamp) return;
    const bool succeeded = Reload();
    m_updated.Raise(this, RemoteConfigUpdate{succeeded});
}

void RemoteConfig::ForceUpdate() {
    // The script is asked now, but the file is read when the posted answer runs, so the answer
    // carries what the file holds then.
    const ScriptedAnswer scripted = m_script.Next("ForceUpdate");
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    const bool fail = scripted.kind == ScriptedAnswer::Kind::Fail;
    m_channel.Post(scripted.delayFrames, [this, fail] {
        // A scripted failure skips Reload, leaving values and stamp as they were.
        const bool succeeded = !fail && Reload();
        m_updated.Raise(this, RemoteConfigUpdate{succeeded});
    });
}

const Json::Value* RemoteConfig::Find(const std::string& key) const { return m_values.Find(key); }

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const auto* value = Find(key);
    return value != nullptr && value->isBool() ? value->asBool() : defaultValue;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->isNumber()) return defaultValue;
    const double number = std::trunc(value->asDouble());
    // Converting a double outside int's range is undefined, so it is tested first; the negated
    // form also rejects NaN. 2.9 reads as 2 and -2.9 as -2, while 3000000000 gives the default.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
        return defaultValue;
    }
    return static_cast<int>(number);
}

float RemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->isNumber()) return defaultValue;
    const auto number = static_cast<float>(value->asDouble());
    return std::isfinite(number) ? number : defaultValue;
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr) return defaultValue;
    if (value->isString()) return value->asString();
    // Numbers, booleans and null are not turned into text; they read as the default.
    if (value->isArray() || value->isObject()) return Json::Write(*value);
    return defaultValue;
}

bool RemoteConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::vector<std::string> RemoteConfig::GetKeys() const {
    std::vector<std::string> keys;
    for (const auto& member : m_values.members()) keys.push_back(member.first);
    return keys;
}

}  // namespace engine::sdk
