/*
 * Turns analytics reports into named events with typed parameters for the event library. The level
 * and game-over methods only choose an event name and go through LogByIndex or LogByName, which
 * put the level's own fields in front of the caller's data. GetParameters then converts both lists
 * into one, and the library gets the event. Nothing is stored between calls, and no failure is
 * passed back.
 */
#include "services/FirebaseAnalyticsProvider.h"

#include <optional>
#include <type_traits>

namespace {

using Tolvane::AnalyticsResult;
using Tolvane::AnalyticsValue;
using engine::sdk::EventParameter;

// An empty name counts as no name, the same as a missing one.
bool HasName(const Tolvane::LevelName& levelName) { return levelName.has_value() && !levelName->empty(); }

// Converts one value by its exact held type. The branches compare types with is_same, so a bool
// never falls into the integer branch. A null value gives nullopt, which tells Append to leave the
// entry out.
std::optional<EventParameter> ToParameter(const std::string& key, const AnalyticsValue& value) {
    return std::visit(
        [&key](const auto& v) -> std::optional<EventParameter> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return EventParameter(key, v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return EventParameter(key, static_cast<double>(v));
            } else if constexpr (std::is_same_v<T, bool>) {
                // The explicit std::int64_t gives true and false the same parameter type as the
                // other integers.
                return EventParameter(key, std::int64_t{v ? 1 : 0});
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
                return EventParameter(key, static_cast<std::int64_t>(v));
            } else {
                return std::nullopt;
            }
        },
        value);
}

// Adds to the end of the list, so the order of the calls decides the order of the parameters.
void Append(std::vector<EventParameter>& parameters, const Tolvane::EventData& data) {
    for (const auto& [key, value] : data) {
        if (auto parameter = ToParameter(key, value)) parameters.push_back(std::move(*parameter));
    }
}

}  // namespace

// Keys are not checked for duplicates: if `second` also holds "level_index", both entries are
// passed on, the one from `first` ahead. A null `second` adds nothing.
std::vector<EventParameter> FirebaseAnalyticsProvider::GetParameters(const EventData& first, const EventData* second) {
    std::vector<EventParameter> parameters;
    Append(parameters, first);
    if (second != nullptr) Append(parameters, *second);
    return parameters;
}

AnalyticsResult FirebaseAnalyticsProvider::GameStart(const EventData* eventData) {
    // Sent before game_start and without parameters, whether or not the report has data.
    m_analytics.LogEvent(engine::sdk::EventAnalytics::EventAppOpen);
    if (eventData == nullptr) {
        m_analytics.LogEvent("game_start");
    } else {
        m_analytics.LogEvent("game_start", GetParameters({}, eventData));
    }
    return AnalyticsResult::Ok;
}

// Shared by all by-index events. For example, level_fail with index 3, name "Cave" and data
// {"score": 12} sends level_index 3, level_name "Cave", score 12. Without a name, or with an empty
// one, level_name is left out.
AnalyticsResult FirebaseAnalyticsProvider::LogByIndex(const char* event, int levelIndex, const LevelName& levelName,
                                                      const EventData* eventData) {
    EventData first{{"level_index", levelIndex}};
    if (HasName(levelName)) first.emplace_back("level_name", *levelName);
    m_analytics.LogEvent(event, GetParameters(first, eventData));
    return AnalyticsResult::Ok;
}

// Shared by all by-name events, which carry no level_index. With `nameAlways` true a missing name
// is sent as an empty text; with it false, a missing or empty name leaves the parameter out.
AnalyticsResult FirebaseAnalyticsProvider::LogByName(const char* event, const LevelName& levelName, bool nameAlways,
                                                     const EventData* eventData) {
    EventData first;
    if (nameAlways || HasName(levelName)) first.emplace_back("level_name", levelName.value_or(std::string()));
    m_analytics.LogEvent(event, GetParameters(first, eventData));
    return AnalyticsResult::Ok;
}

// The level events pass true for `nameAlways`, so level_name is present in each by-name report.
AnalyticsResult FirebaseAnalyticsProvider::LevelQuit(const LevelName& levelName, const EventData* eventData) {
    return LogByName("level_quit", levelName, true, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::LevelQuit(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return LogByIndex("level_quit", levelIndex, levelName, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::LevelStart(const LevelName& levelName, const EventData* eventData) {
    return LogByName("level_start", levelName, true, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::LevelStart(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return LogByIndex("level_start", levelIndex, levelName, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::LevelComplete(const LevelName& levelName, const EventData* eventData) {
    return LogByName("level_complete", levelName, true, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::LevelComplete(int levelIndex, const LevelName& levelName,
                                                         const EventData* eventData) {
    return LogByIndex("level_complete", levelIndex, levelName, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::LevelFail(const LevelName& levelName, const EventData* eventData) {
    return LogByName("level_fail", levelName, true, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::LevelFail(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return LogByIndex("level_fail", levelIndex, levelName, eventData);
}
// Unlike the by-name level events, game_over passes false, so a report without a name has no
// level_name parameter.
AnalyticsResult FirebaseAnalyticsProvider::GameOver(const LevelName& levelName, const EventData* eventData) {
    return LogByName("game_over", levelName, false, eventData);
}
AnalyticsResult FirebaseAnalyticsProvider::GameOver(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return LogByIndex("game_over", levelIndex, levelName, eventData);
}
// The caller's data is the whole parameter list; null data gives an empty list, not a different
// call.
AnalyticsResult FirebaseAnalyticsProvider::Custom(const std::string& eventName, const EventData* eventData) {
    m_analytics.LogEvent(eventName, GetParameters({}, eventData));
    return AnalyticsResult::Ok;
}
