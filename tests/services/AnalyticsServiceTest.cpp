/*
 * Checks how the service hands each report to its providers and what it logs when one refuses.
 * Journal providers write every call they get into one shared list and return a fixed result,
 * while a log listener collects the error lines. Comparing the two lists shows the order of
 * delivery and the number of failures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "services/AnalyticsService.h"
#include "services/EditorAnalyticsProvider.h"

namespace {

using Tolvane::AnalyticsResult;

// Notes "<label>:<operation>" into a shared journal and answers with a set result.
class JournalProvider : public EditorAnalyticsProvider {
public:
    // The journal is held by reference and has to outlive the provider; the test declares it first
    // so that it is destroyed last.
    JournalProvider(std::vector<std::string>& journal, std::string label, AnalyticsResult result)
        : m_journal(journal), m_label(std::move(label)), m_result(result) {}

    AnalyticsResult GameStart(const EventData*) override { return Note("GameStart"); }
    // The two overloads leave different notes, so the journal shows which one the service
    // forwarded to.
    AnalyticsResult LevelComplete(const LevelName&, const EventData*) override { return Note("LevelComplete(name)"); }
    AnalyticsResult LevelComplete(int, const LevelName&, const EventData*) override { return Note("LevelComplete"); }
    AnalyticsResult Custom(const std::string& name, const EventData*) override { return Note("Custom " + name); }

private:
    AnalyticsResult Note(const std::string& what) {
        m_journal.push_back(m_label + ":" + what);
        return m_result;
    }
    std::vector<std::string>& m_journal;
    std::string m_label;
    AnalyticsResult m_result;
};

struct Errors {
    Errors() {
        // Subscribed under this object's address, the key the destructor uses to unsubscribe.
        // Without that step the handler would go on writing to a destroyed list.
        engine::Log::MessageReceived().Subscribe(this, [this](const void*, const engine::LogMessage& m) {
            if (m.type == engine::LogType::Error) lines.push_back(m.text);
        });
    }
    ~Errors() { engine::Log::MessageReceived().Unsubscribe(this); }
    std::vector<std::string> lines;
};

TEST(AnalyticsService, EveryReportReachesEveryProviderInOrderOfAddition) {
    std::vector<std::string> journal;
    AnalyticsService service;
    auto first = std::make_shared<JournalProvider>(journal, "engine", AnalyticsResult::NotInitialized);
    service.AddProvider(first);
    service.AddProvider(std::make_shared<JournalProvider>(journal, "second", AnalyticsResult::Ok));
    // The same provider is added a second time on purpose: duplicates are kept, so it hears each
    // report twice, before and after the other one.
    service.AddProvider(first);
    Errors errors;

    service.GameStart(nullptr);
    service.LevelComplete(Tolvane::LevelName("Mill Bridge"), nullptr);
    const Tolvane::EventData data{{"level_index", 3}};
    service.Custom("ad_start", &data);

    EXPECT_EQ(journal, (std::vector<std::string>{
                           "engine:GameStart", "second:GameStart", "engine:GameStart",
                           "engine:LevelComplete(name)", "second:LevelComplete(name)", "engine:LevelComplete(name)",
                           "engine:Custom ad_start", "second:Custom ad_start", "engine:Custom ad_start"}));
    // Three reports times the two entries of the refusing provider make six lines; the provider
    // answering Ok adds none.
    EXPECT_EQ(errors.lines, std::vector<std::string>(6, "Failed to log event."));
}

TEST(AnalyticsService, WithoutProvidersNothingIsLogged) {
    AnalyticsService service;
    Errors errors;
    service.LevelQuit(2, std::nullopt, nullptr);
    EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
