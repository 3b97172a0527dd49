#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::mutex g_outputMutex;
std::function<void(const LogMessage&)> g_sink;
std::atomic<std::thread::id> g_mainThread{};
thread_local bool t_raising = false;

// Marks the thread as inside a MessageReceived raise, so that nested messages are not raised.
struct RaiseGuard {
    RaiseGuard() { t_raising = true; }
    ~RaiseGuard() { t_raising = false; }
    RaiseGuard(const RaiseGuard&) = delete;
    RaiseGuard& operator=(const RaiseGuard&) = delete;
};

bool QuietLog() {
    static const bool quiet = [] {
        const char* value = std::getenv("SNOWFIGHT_QUIET_LOG");
        return value != nullptr && std::string_view(value) == "1";
    }();
    return quiet;
}

std::string_view Prefix(LogType type) {
    switch (type) {
        case LogType::Error: return "Error: ";
        case LogType::Assert: return "Assert: ";
        case LogType::Warning: return "Warning: ";
        case LogType::Exception: return "Exception: ";
        case LogType::Log: break;
    }
    return "";
}

void Print(const LogMessage& message) {
    std::lock_guard lock(g_outputMutex);
    if (g_sink) {
        g_sink(message);
        return;
    }
    const bool quietType = message.type == LogType::Log || message.type == LogType::Warning;
    if (quietType && QuietLog()) {
        return;
    }
    // Kept under the lock: a line is printed whole, without an allocation once steady.
    static std::string line;
    line.assign(Prefix(message.type)).append(message.text).append(1, '\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool OnMainThread() {
    const auto self = std::this_thread::get_id();
    auto expected = std::thread::id{};
    if (g_mainThread.compare_exchange_strong(expected, self)) {
        return true;
    }
    return expected == self;
}

// The thread's message, reused line after line so that steady logging allocates nothing; a line
// logged by a handler of MessageReceived gets one of its own, as the handler still reads the
// message being raised.
thread_local LogMessage t_message;

// `fill` sets the text into the string it is given.
template <class Fill>
void WriteWith(LogType type, Fill fill) {
    LogMessage nested;
    LogMessage& message = t_raising ? nested : t_message;
    fill(message.text);
    message.type = type;
    Print(message);
    if (t_raising || !OnMainThread()) {
        return;
    }
    const RaiseGuard guard;
    Log::MessageReceived().Raise(nullptr, message);
}

void Write(LogType type, std::string_view text) {
    WriteWith(type, [text](std::string& into) { into.assign(text); });
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogType::Log, text); }
void Log::Info(std::initializer_list<std::string_view> pieces) {
    WriteWith(LogType::Log, [pieces](std::string& into) {
        into.clear();
        for (std::string_view piece : pieces) into.append(piece);
    });
}
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Exception(std::string_view text) { Write(LogType::Exception, text); }
void Log::Exception(const std::exception& exception) { Write(LogType::Exception, exception.what()); }

void Log::Assert(bool condition, std::string_view text) {
    if (!condition) {
        Write(LogType::Assert, text);
    }
}

Event<LogMessage>& Log::MessageReceived() {
    static Event<LogMessage> event;
    return event;
}

void Log::SetMainThread() { g_mainThread.store(std::this_thread::get_id()); }

void Log::SetSink(std::function<void(const LogMessage&)> sink) {
    std::lock_guard lock(g_outputMutex);
    g_sink = std::move(sink);
}

}  // namespace engine
