/*
 * Checks how the log hands a message to its two outlets: the sink given to SetSink, which prints,
 * and the subscribers of MessageReceived. LogCapture makes the test's thread the main one and
 * records what subscribers receive, while a local sink records what is printed. Sink and
 * subscriptions belong to the log, not to a test, so a test that sets a sink clears it again and
 * subscribers are removed before the locals they refer to go away.
 */
#include "engine/platform/Log.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace engine {
namespace {

using test::LogCapture;

TEST(LogTest, RaisesEachMainThreadMessageWithItsType) {
    LogCapture capture;
    Log::Info("info");
    Log::Warning("warning");
    Log::Error("error");
    Log::Exception("exception");
    Log::Exception(std::runtime_error("thrown"));
    // A condition that holds raises nothing, so these seven calls give the six messages expected
    // below.
    Log::Assert(true, "holds");
    Log::Assert(false, "broken");

    const std::pair<LogType, std::string> expected[] = {
        {LogType::Log, "info"},         {LogType::Warning, "warning"},  {LogType::Error, "error"},
        {LogType::Exception, "exception"}, {LogType::Exception, "thrown"}, {LogType::Assert, "broken"},
    };
    // Stops the test here on a wrong count, since the loop would otherwise index past a shorter
    // list.
    ASSERT_EQ(capture.messages().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(capture.messages()[i].type, expected[i].first) << i;
        EXPECT_EQ(capture.messages()[i].text, expected[i].second) << i;
    }
}

TEST(LogTest, MessagesFromOtherThreadsArePrintedButNotRaised) {
    LogCapture capture;
    std::vector<std::string> printed;
    std::mutex printedMutex;
    Log::SetSink([&](const LogMessage& message) {
        std::lock_guard lock(printedMutex);
        printed.push_back(message.text);
    });
    std::thread worker([] { Log::Error("from worker"); });
    // Once joined, the worker has returned from its log call, so the sink can be cleared and the
    // list read without the lock.
    worker.join();
    Log::SetSink({});
    EXPECT_TRUE(capture.messages().empty());
    EXPECT_EQ(printed, std::vector<std::string>{"from worker"});
}

TEST(LogTest, ListenerThatLogsIsNotCalledAgainForItsOwnMessage) {
    LogCapture capture;
    int calls = 0;
    // The address of the counter serves as the key under which Unsubscribe finds this listener
    // again.
    Log::MessageReceived().Subscribe(&calls, [&](const void*, const LogMessage&) {
        ++calls;
        Log::Error("listener failed");
    });
    std::vector<std::string> printed;
    Log::SetSink([&](const LogMessage& message) { printed.push_back(message.text); });
    Log::Warning("outer");
    Log::SetSink({});
    Log::MessageReceived().Unsubscribe(&calls);
    Log::Info("after");

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(printed, (std::vector<std::string>{"outer", "listener failed"}));
    // The nested error reached the sink but no subscriber, not even the capture, so two messages
    // are here and not three.
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[0].text, "outer");
    EXPECT_EQ(capture.messages()[1].text, "after");
}

TEST(LogTest, PiecesAreLoggedAsOneLine) {
    LogCapture capture;
    const std::string name = "a name longer than a short string keeps inline";
    Log::Info({name, ": ", "Stand", " -> ", "Run"});
    // A short line after a long one shows that nothing of the earlier text is left over.
    Log::Info({"short"});
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[0].type, LogType::Log);
    EXPECT_EQ(capture.messages()[0].text, name + ": Stand -> Run");
    EXPECT_EQ(capture.messages()[1].text, "short");
}

// The log reuses one message line after line: a listener that logs must not rewrite the one it
// is still reading.
TEST(LogTest, ListenerStillReadsItsMessageAfterLogging) {
    // No LogCapture is used here, so the test must name the main thread itself for its messages to
    // be raised.
    Log::SetMainThread();
    std::vector<std::string> seen;
    Log::MessageReceived().Subscribe(&seen, [&](const void*, const LogMessage& message) {
        Log::Warning("a line logged by the listener, long enough to need storage of its own");
        // Read only after the nested warning: had that reused the same message, the listener's own
        // line would be stored here.
        seen.push_back(message.text);
    });
    Log::SetSink([](const LogMessage&) {});
    Log::Info("the outer line, which is long enough to need storage of its own");
    Log::Info({"pieces", " of ", "the second outer line"});
    Log::SetSink({});
    Log::MessageReceived().Unsubscribe(&seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"the outer line, which is long enough to need storage of its own",
                                              "pieces of the second outer line"}));
}

}  // namespace
}  // namespace engine
