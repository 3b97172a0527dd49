#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/IAnalyticsProvider.h"

// Passes every report to each registered provider in the order of registration. A provider that
// does not answer Ok is logged ("Failed to log event.") and the others still receive the report.
// Main thread only.
class AnalyticsService {
public:
    using EventData = Tolvane::EventData;
    using LevelName = Tolvane::LevelName;

    // No duplicate check: a provider added twice receives every report twice.
    void AddProvider(std::shared_ptr<Tolvane::IAnalyticsProvider> provider);

    void GameStart(const EventData* eventData);
    void LevelQuit(const LevelName& levelName, const EventData* eventData);
    void LevelQuit(int levelIndex, const LevelName& levelName, const EventData* eventData);
    void LevelStart(const LevelName& levelName, const EventData* eventData);
    void LevelStart(int levelIndex, const LevelName& levelName, const EventData* eventData);
    void LevelComplete(const LevelName& levelName, const EventData* eventData);
    void LevelComplete(int levelIndex, const LevelName& levelName, const EventData* eventData);
    void LevelFail(const LevelName& levelName, const EventData* eventData);
    void LevelFail(int levelIndex, const LevelName& levelName, const EventData* eventData);
    void GameOver(const LevelName& levelName, const EventData* eventData);
    void GameOver(int levelIndex, const LevelName& levelName, const EventData* eventData);
    void Custom(const std::string& eventName, const EventData* eventData);

private:
    template <class Report>
    void ForEachProvider(Report report);

    std::vector<std::shared_ptr<Tolvane::IAnalyticsProvider>> _providers;
};
