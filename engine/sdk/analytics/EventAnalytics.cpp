/*
 * Writes named events with typed parameters to a JSON lines file, after asking the script whether
 * the event goes through. The caller learns of a dropped event only from the log.
 */
#include "engine/sdk/analytics/EventAnalytics.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace engine::sdk {

EventAnalytics::EventAnalytics(World& /*world*/)
    : m_file(std::filesystem::path(Application::persistentDataPath()) / "event-analytics.jsonl") {}

void EventAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void EventAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
    const ScriptedAnswer scripted = m_script.Next(name);
    // Every kind but Answer drops the event, a script that never answers included.
    if (scripted.kind != ScriptedAnswer::Kind::Answer) {
        Log::Warning("Event analytics dropped " + name + ": " + scripted.message);
        return;
    }
    Json::Object params;
    for (const auto& parameter : parameters) {
        // The visit keeps each value's own type, so numbers stay numbers in the JSON.
        std::visit([&params, &parameter](const auto& value) { params.emplace_back(parameter.name, value); },
                   parameter.value);
    }
    Log::Info("Event analytics: " + m_file.Append(Json::Object{{"event", name}, {"params", std::move(params)}}));
}

}  // namespace engine::sdk
