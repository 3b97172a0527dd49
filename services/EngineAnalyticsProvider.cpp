/*
 * Forwards each analytics report to the engine's facility and hands its result code back. A report
 * passes through the same three steps: ToFacility rebuilds the data in the facility's own type,
 * the matching facility event is called, and FromFacility casts the result. The provider keeps no
 * state between calls besides the facility reference, so reports need no order among themselves
 * here.
 */
#include "services/EngineAnalyticsProvider.h"

#include <type_traits>

#include "engine/sdk/analytics/EngineAnalytics.h"

namespace {

using Tolvane::AnalyticsResult;
namespace sdk = engine::sdk;

// A null pointer and an empty list both give empty data, so callers may pass either. Entries keep
// their order, and repeated keys are all kept because nothing is merged.
sdk::AnalyticsEventData ToFacility(const Tolvane::EventData* eventData) {
    sdk::AnalyticsEventData data;
    if (eventData == nullptr) return data;
    for (const auto& entry : *eventData) {
        const std::string& key = entry.first;
        // The visitor is compiled once for each alternative of the variant, so AnalyticsValue is
        // built from the concrete type, such as int or bool, and not from the variant.
        std::visit(
            [&data, &key](const auto& v) {
                // Null values are dropped together with their key: {"a": 1, "b": null} is sent as
                // {"a": 1}. The test must be `if constexpr`, so that no AnalyticsValue is ever
                // built from a monostate.
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                    data.emplace_back(key, sdk::AnalyticsValue(v));
                }
            },
            entry.second);
    }
    return data;
}

// Both enumerations carry the facility's own numbers.
AnalyticsResult FromFacility(sdk::AnalyticsResult result) { return static_cast<AnalyticsResult>(result); }

// The by-name events of the facility take a text; a missing name is sent as an empty one.
std::string NameText(const Tolvane::LevelName& levelName) { return levelName.value_or(std::string()); }

}  // namespace

AnalyticsResult EngineAnalyticsProvider::GameStart(const EventData* eventData) {
    return FromFacility(m_analytics.GameStart(ToFacility(eventData)));
}
// The by-name overloads go through NameText, so here a missing name and an empty one look the same
// to the facility.
AnalyticsResult EngineAnalyticsProvider::LevelQuit(const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.LevelQuit(NameText(levelName), ToFacility(eventData)));
}
// The by-index overloads pass the optional name on untouched, so a missing name stays distinct
// from an empty one.
AnalyticsResult EngineAnalyticsProvider::LevelQuit(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.LevelQuit(levelIndex, levelName, ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::LevelStart(const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.LevelStart(NameText(levelName), ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::LevelStart(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.LevelStart(levelIndex, levelName, ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::LevelComplete(const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.LevelComplete(NameText(levelName), ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::LevelComplete(int levelIndex, const LevelName& levelName,
                                                       const EventData* eventData) {
    return FromFacility(m_analytics.LevelComplete(levelIndex, levelName, ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::LevelFail(const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.LevelFail(NameText(levelName), ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::LevelFail(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.LevelFail(levelIndex, levelName, ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::GameOver(const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.GameOver(NameText(levelName), ToFacility(eventData)));
}
AnalyticsResult EngineAnalyticsProvider::GameOver(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    return FromFacility(m_analytics.GameOver(levelIndex, levelName, ToFacility(eventData)));
}
// The event name goes out exactly as given; a rejection shows only in the returned result.
AnalyticsResult EngineAnalyticsProvider::Custom(const std::string& eventName, const EventData* eventData) {
    return FromFacility(m_analytics.CustomEvent(eventName, ToFacility(eventData)));
}
