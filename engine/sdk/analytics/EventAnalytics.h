#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/sdk/common/JsonLinesFile.h"
#include "engine/sdk/common/ServiceScript.h"

namespace engine {
class World;
}

namespace engine::sdk {

// One typed parameter of an EventAnalytics event.
struct EventParameter {
    EventParameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
    EventParameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
    EventParameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
    EventParameter(std::string name, int value) : name(std::move(name)), value(std::int64_t{value}) {}
    EventParameter(std::string name, double value) : name(std::move(name)), value(value) {}

    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

// Stand-in for the second analytics back end: named events with typed parameters. Each event is
// appended as one JSON line to "event-analytics.jsonl" in the data folder and logged at information
// level. Like its library, it reports nothing back; an event scripted to fail (by its name, or
// ServiceScript::AllCalls) is dropped with a logged warning. Reached as
// World::Current().GetSystem<EventAnalytics>(). Main thread only.
class EventAnalytics : public WorldSystem {
public:
    // The library's predefined app-open event.
    static constexpr const char* EventAppOpen = "app_open";

    explicit EventAnalytics(World& world);

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters);

    ServiceScript& script() { return m_script; }
    const JsonLinesFile& file() const { return m_file; }

private:
    JsonLinesFile m_file;
    ServiceScript m_script;
};

}  // namespace engine::sdk
