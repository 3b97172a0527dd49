#pragma once

#include "engine/platform/Event.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessage {
    std::string text;
    std::string stackTrace;  // empty: the engine records no stack traces
    LogType type = LogType::Log;
};

// The game's log. Every function may be called from any thread; each message is one line,
// written whole.
//
// Output goes to stderr (or to the sink, when one is set), prefixed by level: "Warning: ",
// "Error: ", "Exception: ", "Assert: ", info plain. With SNOWFIGHT_QUIET_LOG=1 in the environment,
// info and warnings are not printed to stderr (they still reach the sink and the event).
class Log {
public:
    static void Info(std::string_view text);
    // One line of `pieces` joined, built in the log's own kept storage: for a line logged many
    // times a second, which then costs no allocation.
    static void Info(std::initializer_list<std::string_view> pieces);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    static void Exception(const std::exception& exception);
    // Logs `text` as an assertion failure when `condition` is false; does nothing otherwise.
    static void Assert(bool condition, std::string_view text);

    // Raised synchronously for every message logged on the main thread; messages from other
    // threads are printed but not raised. A message logged by a handler of this event is printed
    // but not raised again. Subscribe and unsubscribe on the main thread only.
    static Event<LogMessage>& MessageReceived();

    // Makes the calling thread the main thread. Until the first call, the first thread that logs
    // is the main thread.
    static void SetMainThread();

    // Sends every message to `sink` instead of stderr (an empty function restores stderr). The
    // sink is called from the logging thread with the log's lock held: it must not log.
    static void SetSink(std::function<void(const LogMessage&)> sink);
};

}  // namespace engine
