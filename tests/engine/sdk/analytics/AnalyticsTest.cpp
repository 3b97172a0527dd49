/*
 * Sends events through two analytics systems and compares the files they write, line by line, with
 * the expected JSON. Lines reads a file back after the calls, and the log capture shows what was
 * reported on the way. The engine system returns a result for each event, while the other reports
 * a failure as a logged warning. Both can be scripted to fail, and a failed event must leave no
 * line behind.
 */
#include "engine/sdk/analytics/EngineAnalytics.h"
#include "engine/sdk/analytics/EventAnalytics.h"

#include "tests/engine/sdk/SdkTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace engine::sdk {
namespace {

// A file that can't be opened gives an empty list, the same as an empty file.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public testing::Test {
protected:
    EngineAnalytics& engine() { return World::Current().GetSystem<EngineAnalytics>(); }
    EventAnalytics& events() { return World::Current().GetSystem<EventAnalytics>(); }

    test::SdkWorld env;
    // Built after the first world, so index 0 is the first message logged once that world exists.
    test::LogCapture log;
};

TEST_F(AnalyticsTest, EngineEventsAreAppendedAsJsonLinesAndLogged) {
    EXPECT_EQ(engine().GameStart({{"identifier", std::string("game")}, {"version", std::string("1.0")}}),
              AnalyticsResult::Ok);
    // A level given as a number is written as level_index, one given as text as level_name, both
    // outside params. The float 0.1f must come out as 0.1, not as its widened double value
    // 0.10000000149.
    EXPECT_EQ(engine().LevelComplete(5, std::nullopt,
                                     {{"level_stars", 2}, {"level_score", 12000}, {"level_accuracy", 0.1f}}),
              AnalyticsResult::Ok);
    EXPECT_EQ(engine().LevelQuit("town", {{"quit_button", true}}), AnalyticsResult::Ok);
    EXPECT_EQ(engine().CustomEvent("ad_start", {{"level_index", std::int64_t{3}}}), AnalyticsResult::Ok);

    const auto lines = Lines(engine().file().path());
    EXPECT_THAT(lines, testing::ElementsAre(
                           R"({"event":"game_start","params":{"identifier":"game","version":"1.0"}})",
                           R"({"event":"level_complete","level_index":5,"params":{"level_stars":2,"level_score":12000,"level_accuracy":0.1}})",
                           R"({"event":"level_quit","level_name":"town","params":{"quit_button":true}})",
                           R"({"event":"ad_start","params":{"level_index":3}})"));
    ASSERT_EQ(log.messages().size(), 4u);
    // The log repeats the file line exactly, behind a prefix.
    EXPECT_EQ(log.messages()[1].text, "Engine analytics: " + lines[1]);
    EXPECT_EQ(log.messages()[1].type, LogType::Log);
}

TEST_F(AnalyticsTest, EngineResultsCanBeScriptedAndFailedEventsAreNotRecorded) {
    engine().ScriptResult("level_start", AnalyticsResult::NotInitialized);
    EXPECT_EQ(engine().LevelStart(1), AnalyticsResult::NotInitialized);
    EXPECT_EQ(engine().GameOver(1), AnalyticsResult::Ok);
    // The star covers every event name without needing a rule for each.
    engine().ScriptResult("*", AnalyticsResult::TooManyRequests);
    EXPECT_EQ(engine().CustomEvent("play_mode"), AnalyticsResult::TooManyRequests);
    // An empty name is invalid data even while the star rule is active, so the name check wins
    // over the script.
    EXPECT_EQ(engine().CustomEvent(""), AnalyticsResult::InvalidData);
    EXPECT_THAT(Lines(engine().file().path()), testing::ElementsAre(R"({"event":"game_over","level_index":1,"params":{}})"));
}

// Parameters keep the order of the call: sorting by name would put level_accuracy before
// level_index. The restart in the middle shows that a new world appends to the file and doesn't
// truncate it.
TEST_F(AnalyticsTest, EventsWithTypedParametersKeepTheirOrderAndPersist) {
    events().LogEvent(EventAnalytics::EventAppOpen);
    events().LogEvent("level_complete", {{"level_index", 5}, {"level_accuracy", 0.5}, {"mode", "mobile"}});
    env.Restart();
    events().LogEvent("game_start");
    EXPECT_THAT(Lines(events().file().path()),
                testing::ElementsAre(R"({"event":"app_open","params":{}})",
                                     R"({"event":"level_complete","params":{"level_index":5,"level_accuracy":0.5,"mode":"mobile"}})",
                                     R"({"event":"game_start","params":{}})"));
}

TEST_F(AnalyticsTest, AScriptedEventFailureDropsTheEventWithAWarning) {
    // Just the first call fails, so of two identical events one is dropped and one line remains.
    events().script().FailCall("game_start", 1, "offline");
    events().LogEvent("game_start");
    events().LogEvent("game_start");
    EXPECT_EQ(Lines(events().file().path()).size(), 1u);
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages()[0].type, LogType::Warning);
    EXPECT_THAT(log.messages()[0].text, testing::HasSubstr("offline"));
}

}  // namespace
}  // namespace engine::sdk
