#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/platform/Event.h"
#include "engine/platform/FileWatch.h"
#include "engine/platform/Json.h"
#include "engine/sdk/common/AnswerChannel.h"
#include "engine/sdk/common/ServiceScript.h"

namespace engine {
class World;
}

namespace engine::sdk {

struct RemoteConfigUpdate {
    bool succeeded = false;  // false: the values did not change
};

// Stand-in for the platform's remote configuration: typed values by key, served from the JSON
// object in "remote-config.json" in the data folder. The file is read at creation, on every
// ForceUpdate, and whenever its modification time or size changes while the game runs (checked
// once a frame, looked at when the kernel tells of a change to it or cannot tell: see FileWatch).
// A missing file means no values; one that cannot be read or is refused by Json::Parse (too
// large, too deep, a key twice) is logged and ignored, keeping the values read before. Reached
// as World::Current().GetSystem<RemoteConfig>(). Main thread only.
class RemoteConfig : public WorldSystem {
public:
    explicit RemoteConfig(World& world);

    // A value of another type than asked for reads as the default. Numbers convert between int
    // and float (an int truncates; one out of range reads as the default); GetString of an object
    // or array gives its JSON text.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;
    // In the file's order.
    std::vector<std::string> GetKeys() const;

    // Fetches the values again; Updated is raised in a later frame (scripting: "ForceUpdate").
    void ForceUpdate();
    // Raised on the main thread after each fetch and after each pick-up of a changed file.
    Event<RemoteConfigUpdate>& Updated() { return m_updated; }

    ServiceScript& script() { return m_script; }
    std::filesystem::path path() const;

    void OnAfterUpdate() override;

private:
    struct FileStamp {
        std::int64_t seconds = 0;  // the modification time
        std::int64_t nanoseconds = 0;
        std::uintmax_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };

    bool Reload();
    std::optional<FileStamp> Stamp() const;
    // path(), kept while the data folder stays the same: the file is looked at every frame.
    const std::filesystem::path& WatchedPath() const;
    const Json::Value* Find(const std::string& key) const;

    Json::Value m_values = Json::Value::MakeObject();
    std::optional<FileStamp> m_stamp;
    FileWatch m_watch;
    mutable std::filesystem::path m_watchedPath;
    mutable std::uint64_t m_watchedKey = 0;  // Application::persistentDataPathKey() it was built under
    Event<RemoteConfigUpdate> m_updated;
    ServiceScript m_script;
    Lifetime m_lifetime;
    AnswerChannel m_channel;
};

}  // namespace engine::sdk
