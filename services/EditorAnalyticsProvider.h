/*
 * Answers Ok to each report without reading its arguments, so it can be registered where analytics
 * should have no effect. AnalyticsService logs an error for an answer other than Ok, so this
 * provider causes no such entries. It holds no state, and reports may therefore come in any order.
 */
#pragma once

#include "services/IAnalyticsProvider.h"

// Accepts every report and sends nothing.
class EditorAnalyticsProvider : public Tolvane::IAnalyticsProvider {
public:
    using AnalyticsResult = Tolvane::AnalyticsResult;
    using EventData = Tolvane::EventData;
    using LevelName = Tolvane::LevelName;

    // The parameters are unnamed because none is read, so null event data is accepted here.
    AnalyticsResult GameStart(const EventData*) override { return AnalyticsResult::Ok; }
    // The override keyword makes the compiler reject a signature that drifts from the interface's,
    // both with and without the level index.
    AnalyticsResult LevelQuit(const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult LevelQuit(int, const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult LevelStart(const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult LevelStart(int, const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult LevelComplete(const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult LevelComplete(int, const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult LevelFail(const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult LevelFail(int, const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult GameOver(const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult GameOver(int, const LevelName&, const EventData*) override { return AnalyticsResult::Ok; }
    AnalyticsResult Custom(const std::string&, const EventData*) override { return AnalyticsResult::Ok; }
};
