#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/sdk/common/JsonLinesFile.h"

namespace engine {
class World;
}

namespace engine::sdk {

// The engine analytics facility's result of every event.
enum class AnalyticsResult {
    Ok = 0,
    NotInitialized = 1,
    AnalyticsDisabled = 2,
    TooManyItems = 3,
    SizeLimitReached = 4,
    TooManyRequests = 5,
    InvalidData = 6,
    UnsupportedPlatform = 7,
};

using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;
// An event's parameters, in the order they are sent.
using AnalyticsEventData = std::vector<std::pair<std::string, AnalyticsValue>>;

// Stand-in for the engine's analytics facility: standard game events and custom events. Each
// event that is accepted is appended as one JSON line to "engine-analytics.jsonl" in the data
// folder and logged at information level; its result comes back at once. Reached as
// World::Current().GetSystem<EngineAnalytics>(). Main thread only.
class EngineAnalytics : public WorldSystem {
public:
    explicit EngineAnalytics(World& world);

    AnalyticsResult GameStart(const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelStart(int levelIndex, const std::optional<std::string>& levelName = {},
                               const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelStart(const std::string& levelName, const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelComplete(int levelIndex, const std::optional<std::string>& levelName = {},
                                  const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelComplete(const std::string& levelName, const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelFail(int levelIndex, const std::optional<std::string>& levelName = {},
                              const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelFail(const std::string& levelName, const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelQuit(int levelIndex, const std::optional<std::string>& levelName = {},
                              const AnalyticsEventData& eventData = {});
    AnalyticsResult LevelQuit(const std::string& levelName, const AnalyticsEventData& eventData = {});
    AnalyticsResult GameOver(int levelIndex, const std::optional<std::string>& levelName = {},
                             const AnalyticsEventData& eventData = {});
    AnalyticsResult GameOver(const std::string& levelName, const AnalyticsEventData& eventData = {});
    // An empty name is InvalidData.
    AnalyticsResult CustomEvent(const std::string& eventName, const AnalyticsEventData& eventData = {});

    // Scripting: every later event of that name ("game_start", "level_start", ..., or a custom
    // event's name; "*" for all) answers `result`; a result other than Ok records nothing.
    void ScriptResult(const std::string& eventName, AnalyticsResult result);
    const JsonLinesFile& file() const { return m_file; }

private:
    AnalyticsResult Send(const std::string& eventName, std::optional<int> levelIndex,
                         const std::optional<std::string>& levelName, const AnalyticsEventData& eventData);
    AnalyticsResult Scripted(const std::string& eventName) const;

    JsonLinesFile m_file;
    std::map<std::string, AnalyticsResult> m_results;
};

}  // namespace engine::sdk
