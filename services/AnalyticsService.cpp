/*
 * Fans each analytics report out to the registered providers. The public report methods wrap the
 * matching provider call in a lambda and give it to ForEachProvider, which runs it on one provider
 * after another and checks the answer. Reports with and without a level index stay separate calls
 * all the way to the provider. With no provider registered, a report does nothing.
 */
#include "services/AnalyticsService.h"

#include "engine/platform/Log.h"

using Tolvane::AnalyticsResult;
using Tolvane::IAnalyticsProvider;

// The pointer must not be null, because each report dereferences it without a check. The service
// shares ownership, so the provider lives at least as long as its entry here.
void AnalyticsService::AddProvider(std::shared_ptr<IAnalyticsProvider> provider) {
    _providers.push_back(std::move(provider));
}

// Report is a callable that takes a provider and returns its AnalyticsResult. The template can be
// defined in this source file because its callers are here too.
template <class Report>
void AnalyticsService::ForEachProvider(Report report) {
    // A provider must not add another one during a report: push_back may reallocate the vector
    // under this loop.
    for (const auto& provider : _providers) {
        if (report(*provider) != AnalyticsResult::Ok) engine::Log::Error("Failed to log event.");
    }
}

// Capturing by reference works because ForEachProvider runs the lambda before this method returns.
// eventData is handed on as it came, null included.
void AnalyticsService::GameStart(const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.GameStart(eventData); });
}
void AnalyticsService::LevelQuit(const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelQuit(levelName, eventData); });
}
void AnalyticsService::LevelQuit(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelQuit(levelIndex, levelName, eventData); });
}
void AnalyticsService::LevelStart(const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelStart(levelName, eventData); });
}
void AnalyticsService::LevelStart(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelStart(levelIndex, levelName, eventData); });
}
void AnalyticsService::LevelComplete(const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelComplete(levelName, eventData); });
}
void AnalyticsService::LevelComplete(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelComplete(levelIndex, levelName, eventData); });
}
void AnalyticsService::LevelFail(const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelFail(levelName, eventData); });
}
void AnalyticsService::LevelFail(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.LevelFail(levelIndex, levelName, eventData); });
}
void AnalyticsService::GameOver(const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.GameOver(levelName, eventData); });
}
void AnalyticsService::GameOver(int levelIndex, const LevelName& levelName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.GameOver(levelIndex, levelName, eventData); });
}
void AnalyticsService::Custom(const std::string& eventName, const EventData* eventData) {
    ForEachProvider([&](IAnalyticsProvider& p) { return p.Custom(eventName, eventData); });
}
