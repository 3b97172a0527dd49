#pragma once

#include <vector>

#include "engine/sdk/analytics/EventAnalytics.h"
#include "services/IAnalyticsProvider.h"

// The second analytics back end: fixed event names with typed parameters. Level events carry
// "level_index" first (and "level_name" when one is given), then the report's data; game_start
// is preceded by the library's app-open event. Every report answers Ok, whatever the library
// does. The library must outlive the provider.
class FirebaseAnalyticsProvider : public Tolvane::IAnalyticsProvider {
public:
    using AnalyticsResult = Tolvane::AnalyticsResult;
    using EventData = Tolvane::EventData;
    using LevelName = Tolvane::LevelName;

    explicit FirebaseAnalyticsProvider(engine::sdk::EventAnalytics& analytics) : m_analytics(analytics) {}

    AnalyticsResult GameStart(const EventData* eventData) override;
    AnalyticsResult LevelQuit(const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult LevelQuit(int levelIndex, const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult LevelStart(const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult LevelStart(int levelIndex, const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult LevelComplete(const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult LevelComplete(int levelIndex, const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult LevelFail(const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult LevelFail(int levelIndex, const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult GameOver(const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult GameOver(int levelIndex, const LevelName& levelName, const EventData* eventData) override;
    AnalyticsResult Custom(const std::string& eventName, const EventData* eventData) override;

    // The library's parameters for `first` then `second`, each in insertion order: texts stay
    // texts, floats widen to doubles, integers and bools (1 or 0) become 64-bit integers, and
    // anything else is left out.
    static std::vector<engine::sdk::EventParameter> GetParameters(const EventData& first, const EventData* second);

private:
    AnalyticsResult LogByIndex(const char* event, int levelIndex, const LevelName& levelName, const EventData* eventData);
    // `nameAlways`: the by-name level events send "level_name" even when it is missing or empty.
    AnalyticsResult LogByName(const char* event, const LevelName& levelName, bool nameAlways, const EventData* eventData);

    engine::sdk::EventAnalytics& m_analytics;
};
