/*
 * Declares the analytics back end that passes reports on to the engine's facility. Level events
 * come in two forms, by name alone or by index with an optional name, and both take their data as
 * a pointer that may be null. Each call returns the facility's answer directly, so the caller
 * learns of a refused report at once.
 */
#pragma once

#include "services/IAnalyticsProvider.h"

namespace engine::sdk {
// A forward declaration is enough because the class holds only a reference; the .cpp includes the
// full type.
class EngineAnalytics;
}

// The engine analytics facility's standard events: each report becomes the facility's event of
// the same name and answers the facility's result unchanged. The facility must outlive the
// provider.
class EngineAnalyticsProvider : public Tolvane::IAnalyticsProvider {
public:
    using AnalyticsResult = Tolvane::AnalyticsResult;
    using EventData = Tolvane::EventData;
    using LevelName = Tolvane::LevelName;

    explicit EngineAnalyticsProvider(engine::sdk::EngineAnalytics& analytics) : m_analytics(analytics) {}

    AnalyticsResult GameStart(const EventData* eventData) override;
    AnalyticsResult LevelQuit(const LevelName& levelName, const EventData* eventData) override;
    // The index is the first argument and is required; the name may be std::nullopt.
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

private:
    // Not owned.
    engine::sdk::EngineAnalytics& m_analytics;
};
