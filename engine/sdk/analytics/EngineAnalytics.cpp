/*
 * Turns game events into JSON records, appends them to one file and answers the caller at once
 * with a result code. The event methods are thin wrappers that pick the event name and hand Send
 * whichever level fields they have. Send refuses an empty name, then looks up the scripted result,
 * and writes a record just when that result is Ok. The scripted results are state shared by all
 * events, so a script set earlier decides what later calls return.
 */
#include "engine/sdk/analytics/EngineAnalytics.h"

#include "engine/platform/Application.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine::sdk {
namespace {

// A key given twice keeps its last value, as a map would.
Json::Value ToJson(const AnalyticsEventData& eventData) {
    // Starting from an object gives an event without data an empty "params" object.
    Json::Value params = Json::Value::MakeObject();
    for (const auto& entry : eventData) {
        Json::Value& slot = params[entry.first];
        // Floats are taken out before the visit, which would widen them to double and show their
        // binary rounding.
        if (const float* single = std::get_if<float>(&entry.second)) {
            slot = Json::ShortestDouble(*single);  // 0.1f reads as 0.1, not 0.100000001
        } else {
            std::visit([&slot](const auto& v) { slot = v; }, entry.second);
        }
    }
    return params;
}

}  // namespace

EngineAnalytics::EngineAnalytics(World& /*world*/)
    : m_file(std::filesystem::path(Application::persistentDataPath()) / "engine-analytics.jsonl") {}

// A second call for the same name replaces the first. Setting Ok for one name exempts it from a
// "*" entry.
void EngineAnalytics::ScriptResult(const std::string& eventName, AnalyticsResult result) {
    m_results[eventName] = result;
}

// The event's own entry wins over "*", and with neither the result is Ok. With "*" set to
// TooManyRequests and "level_start" set to Ok, level_start is recorded while game_over is turned
// away.
AnalyticsResult EngineAnalytics::Scripted(const std::string& eventName) const {
    auto found = m_results.find(eventName);
    if (found == m_results.end()) found = m_results.find("*");
    return found == m_results.end() ? AnalyticsResult::Ok : found->second;
}

AnalyticsResult EngineAnalytics::Send(const std::string& eventName, std::optional<int> levelIndex,
                                      const std::optional<std::string>& levelName,
                                      const AnalyticsEventData& eventData) {
    // Checked before the script, so an empty name gives InvalidData whatever "*" is set to.
    if (eventName.empty()) return AnalyticsResult::InvalidData;
    const AnalyticsResult result = Scripted(eventName);
    if (result != AnalyticsResult::Ok) return result;
    Json::Value record = Json::Object{{"event", eventName}};
    // Tests presence, not value, so level index 0 is still written.
    if (levelIndex) record["level_index"] = *levelIndex;
    if (levelName) record["level_name"] = *levelName;
    record["params"] = ToJson(eventData);
    // The append happens while the log text is built: removing this log call would also stop the
    // recording.
    Log::Info("Engine analytics: " + m_file.Append(record));
    return AnalyticsResult::Ok;
}

AnalyticsResult EngineAnalytics::GameStart(const AnalyticsEventData& eventData) {
    return Send("game_start", std::nullopt, std::nullopt, eventData);
}

AnalyticsResult EngineAnalytics::LevelStart(int levelIndex, const std::optional<std::string>& levelName,
                                            const AnalyticsEventData& eventData) {
    return Send("level_start", levelIndex, levelName, eventData);
}

// Without an index the record has no "level_index" key at all, rather than a placeholder value.
AnalyticsResult EngineAnalytics::LevelStart(const std::string& levelName, const AnalyticsEventData& eventData) {
    return Send("level_start", std::nullopt, levelName, eventData);
}

AnalyticsResult EngineAnalytics::LevelComplete(int levelIndex, const std::optional<std::string>& levelName,
                                               const AnalyticsEventData& eventData) {
    return Send("level_complete", levelIndex, levelName, eventData);
}

AnalyticsResult EngineAnalytics::LevelComplete(const std::string& levelName, const AnalyticsEventData& eventData) {
    return Send("level_complete", std::nullopt, levelName, eventData);
}

AnalyticsResult EngineAnalytics::LevelFail(int levelIndex, const std::optional<std::string>& levelName,
                                           const AnalyticsEventData& eventData) {
    return Send("level_fail", levelIndex, levelName, eventData);
}

AnalyticsResult EngineAnalytics::LevelFail(const std::string& levelName, const AnalyticsEventData& eventData) {
    return Send("level_fail", std::nullopt, levelName, eventData);
}

AnalyticsResult EngineAnalytics::LevelQuit(int levelIndex, const std::optional<std::string>& levelName,
                                           const AnalyticsEventData& eventData) {
    return Send("level_quit", levelIndex, levelName, eventData);
}

AnalyticsResult EngineAnalytics::LevelQuit(const std::string& levelName, const AnalyticsEventData& eventData) {
    return Send("level_quit", std::nullopt, levelName, eventData);
}

AnalyticsResult EngineAnalytics::GameOver(int levelIndex, const std::optional<std::string>& levelName,
                                          const AnalyticsEventData& eventData) {
    return Send("game_over", levelIndex, levelName, eventData);
}

AnalyticsResult EngineAnalytics::GameOver(const std::string& levelName, const AnalyticsEventData& eventData) {
    return Send("game_over", std::nullopt, levelName, eventData);
}

// Custom names share one namespace with the standard events: CustomEvent("game_start") writes the
// same record as GameStart and obeys the same script.
AnalyticsResult EngineAnalytics::CustomEvent(const std::string& eventName, const AnalyticsEventData& eventData) {
    return Send(eventName, std::nullopt, std::nullopt, eventData);
}

}  // namespace engine::sdk
