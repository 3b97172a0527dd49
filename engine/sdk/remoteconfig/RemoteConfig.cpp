#include "engine/sdk/remoteconfig/RemoteConfig.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace engine::sdk {

RemoteConfig::RemoteConfig(World& world) : m_channel(world.mainThreadQueue(), m_lifetime.Watch()) { Reload(); }

std::filesystem::path RemoteConfig::path() const {
    return std::filesystem::path(Application::persistentDataPath()) / "remote-config.json";
}

std::optional<RemoteConfig::FileStamp> RemoteConfig::Stamp() const {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path(), error);
    if (error) return std::nullopt;
    const auto size = std::filesystem::file_size(path(), error);
    if (error) return std::nullopt;
    return FileStamp{time, size};
}

bool RemoteConfig::Reload() {
    m_stamp = Stamp();
    const FileContents file = FileReader::Read(path());
    if (file.status == FileContents::Status::Missing) {
        m_values = nlohmann::ordered_json::object();
        return true;
    }
    if (!file.ok()) {
        Log::Error("Ignoring remote-config.json: it " + file.reason);
        return false;
    }
    const auto parsed = nlohmann::ordered_json::parse(file.bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Ignoring remote-config.json: it is not a JSON object");
        return false;
    }
    m_values = parsed;
    return true;
}

void RemoteConfig::OnAfterUpdate() {
    if (Stamp() == m_stamp) return;
    const bool succeeded = Reload();
    m_updated.Raise(this, RemoteConfigUpdate{succeeded});
}

void RemoteConfig::ForceUpdate() {
    const ScriptedAnswer scripted = m_script.Next("ForceUpdate");
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    const bool fail = scripted.kind == ScriptedAnswer::Kind::Fail;
    m_channel.Post(scripted.delayFrames, [this, fail] {
        const bool succeeded = !fail && Reload();
        m_updated.Raise(this, RemoteConfigUpdate{succeeded});
    });
}

const nlohmann::ordered_json* RemoteConfig::Find(const std::string& key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &*found;
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const auto* value = Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : defaultValue;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->is_number()) return defaultValue;
    const double number = std::trunc(value->get<double>());
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
        return defaultValue;
    }
    return static_cast<int>(number);
}

float RemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->is_number()) return defaultValue;
    const auto number = static_cast<float>(value->get<double>());
    return std::isfinite(number) ? number : defaultValue;
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr) return defaultValue;
    if (value->is_string()) return value->get<std::string>();
    if (value->is_structured()) return value->dump();
    return defaultValue;
}

bool RemoteConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::vector<std::string> RemoteConfig::GetKeys() const {
    std::vector<std::string> keys;
    for (const auto& item : m_values.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace engine::sdk
