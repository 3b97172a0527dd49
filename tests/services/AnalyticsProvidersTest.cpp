/*
 * Checks which events reach the two analytics back ends and in what form. The fixture ties one
 * provider to the event system of a fresh world. Tests report through that provider, or through a
 * service holding both kinds, and then read back the files the back ends wrote, one JSON record
 * per line. Parameter conversion is also tested alone, without a world.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/analytics/EngineAnalytics.h"
#include "engine/sdk/analytics/EventAnalytics.h"
#include "services/AnalyticsService.h"
#include "services/EngineAnalyticsProvider.h"
#include "services/FirebaseAnalyticsProvider.h"
#include "tests/services/ServicesWorld.h"

namespace {

using services::test::ServicesWorld;
using Tolvane::EventData;

// The events the second back end received, one JSON record each.
std::vector<nlohmann::ordered_json> Sent(const engine::sdk::EventAnalytics& analytics) {
    // Ordered JSON keeps the keys as they stand in the file, so comparing dumped records also
    // checks the order of the parameters.
    std::vector<nlohmann::ordered_json> events;
    std::ifstream file(analytics.file().path());
    // A line that is not valid JSON makes parse throw, which fails the test instead of skipping
    // the record.
    for (std::string line; std::getline(file, line);) events.push_back(nlohmann::ordered_json::parse(line));
    return events;
}

class AnalyticsProvidersTest : public testing::Test {
protected:
    engine::sdk::EventAnalytics& events() { return env.env.world->GetSystem<engine::sdk::EventAnalytics>(); }
    engine::sdk::EngineAnalytics& engineFacility() { return env.env.world->GetSystem<engine::sdk::EngineAnalytics>(); }

    // Must stay above the provider: members are built in declaration order, and the provider's
    // initializer already fetches a system from this world.
    ServicesWorld env;
    FirebaseAnalyticsProvider firebase{events()};
};

TEST(FirebaseParameters, EachKindConvertsAsTheBackEndExpects) {
    const EventData first{{"level_index", 5}, {"level_name", std::string("Mill")}};
    // One value of each kind. The 40-bit shift does not fit in 32 bits, so a narrowing conversion
    // would show, and the entry after the null proves that a skipped value does not end the
    // conversion.
    const EventData second{{"text", std::string("x")},   {"single", 0.5f},          {"double", 0.25},
                           {"int", -3},                  {"long", std::int64_t{1} << 40}, {"yes", true},
                           {"no", false},                {"null", std::monostate{}}, {"after", 1}};
    const auto parameters = FirebaseAnalyticsProvider::GetParameters(first, &second);
    std::vector<std::string> shown;
    for (const auto& parameter : parameters) {
        // The label comes from the type actually stored in the variant, so a bool turned into the
        // integer 1 shows as "long:1" and cannot pass for a JSON true.
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                const char* kind = std::is_same_v<T, std::string> ? "text" : std::is_same_v<T, double> ? "double" : "long";
                nlohmann::json json = value;
                shown.push_back(parameter.name + "=" + kind + ":" + json.dump());
            },
            parameter.value);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"level_index=long:5", "level_name=text:\"Mill\"", "text=text:\"x\"",
                                               "single=double:0.5", "double=double:0.25", "int=long:-3",
                                               "long=long:1099511627776", "yes=long:1", "no=long:0", "after=long:1"}))
        << "the null is left out and the rest keep their order";
    // The second set is passed by pointer and may be null; with an empty first set the result is
    // simply empty.
    EXPECT_TRUE(FirebaseAnalyticsProvider::GetParameters({}, nullptr).empty());
}

TEST_F(AnalyticsProvidersTest, FirebaseEventsCarryTheirFixedNamesAndParameters) {
    const EventData start{{"identifier", std::string("com.snow.fight")}};
    const EventData complete{{"level_stars", 2}, {"level_score", 12000}, {"level_accuracy", 0.5f}};
    const EventData quit{{"quit_button", true}};
    firebase.GameStart(&start);
    // No name is given here, so the record holds level_index alone, without an empty level_name.
    firebase.LevelStart(3, std::nullopt, nullptr);
    firebase.LevelComplete(5, std::nullopt, &complete);
    firebase.LevelQuit(1, std::string("Mill"), &quit);
    // The same empty string is treated differently by the next two calls: game_over records no
    // parameters, while level_fail records level_name as "".
    firebase.GameOver(std::string(), nullptr);
    firebase.LevelFail(std::string(), nullptr);
    firebase.Custom("ad_start", nullptr);

    std::vector<std::string> sent;
    for (const auto& event : Sent(events())) sent.push_back(event.dump());
    // Seven calls give eight records, because GameStart writes app_open ahead of game_start. Index
    // and name come before the caller's own data, and quit_button turns from true into 1.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        R"({"event":"app_open","params":{}})",
                        R"({"event":"game_start","params":{"identifier":"com.snow.fight"}})",
                        R"({"event":"level_start","params":{"level_index":3}})",
                        R"({"event":"level_complete","params":{"level_index":5,"level_stars":2,"level_score":12000,"level_accuracy":0.5}})",
                        R"({"event":"level_quit","params":{"level_index":1,"level_name":"Mill","quit_button":1}})",
                        R"({"event":"game_over","params":{}})",
                        R"({"event":"level_fail","params":{"level_name":""}})",
                        R"({"event":"ad_start","params":{}})"}));
}

TEST_F(AnalyticsProvidersTest, AFailingProviderIsLoggedOnceAndTheOthersStillReceive) {
    AnalyticsService service;
    service.AddProvider(std::make_shared<EngineAnalyticsProvider>(engineFacility()));
    service.AddProvider(std::make_shared<FirebaseAnalyticsProvider>(events()));
    // Only level_fail is refused, so the later level_tryagain shows that the engine back end still
    // records after a refusal.
    engineFacility().ScriptResult("level_fail", engine::sdk::AnalyticsResult::NotInitialized);

    service.LevelFail(4, std::nullopt, nullptr);
    const EventData tryAgain{{"level_index", 4}};
    service.Custom("level_tryagain", &tryAgain);

    int failures = 0;
    for (const auto& message : env.log.messages()) failures += message.text == "Failed to log event." ? 1 : 0;
    // Two events to two providers make four deliveries, of which one is refused, hence one line.
    EXPECT_EQ(failures, 1);
    const auto sent = Sent(events());
    // Fatal on a wrong size, since the next check indexes the first record.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["event"], "level_fail");
    std::ifstream file(engineFacility().file().path());
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "level_tryagain");
    EXPECT_FALSE(std::getline(file, line)) << "the refused event is not recorded";
}

}  // namespace
