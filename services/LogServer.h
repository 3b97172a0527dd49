#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/WebSocketServer.h"
#include "engine/platform/Log.h"
#include "services/LogMessage.h"
#include "utility/CircularBuffer.h"

namespace Tolvane {

class LogServer;

// The handler of one viewer of "/log": replays the kept messages, then joins the live stream.
class LogBehaviour : public engine::WebSocketBehavior {
public:
    explicit LogBehaviour(LogServer& server) : _server(server) {}
    void OnOpen(engine::WebSocketConnection& connection) override;

private:
    LogServer& _server;
};

// Streams every message of the main thread's log as JSON to the viewers of "/log" and keeps the
// last 1,024 for viewers that connect later. Start, Stop and the destructor: main thread.
class LogServer {
public:
    static constexpr int HistorySize = 1024;

    // `url` is "ws://HOST:PORT" (PORT 0: any free port).
    explicit LogServer(std::string url);
    ~LogServer();
    LogServer(const LogServer&) = delete;
    LogServer& operator=(const LogServer&) = delete;

    // Browser pages allowed to watch ("http://host:port"); any time on the main thread.
    void AllowOrigins(std::vector<std::string> origins);
    // Throws engine::WebSocketError when the address has no host or cannot be bound.
    void Start();
    void Stop();
    // The next running number, from 1; any thread.
    std::int32_t GetId();
    // The kept messages, oldest first. Read them under HistoryLock().
    const Ostrum::Collections::CircularBuffer<LogMessage>& History() const { return _history; }
    std::mutex& HistoryLock() const { return _historyLock; }
    // The port listened on once started.
    int Port() const;
    // Viewers receiving the live stream.
    std::size_t ViewerCount() const;

    // Numbers, keeps and broadcasts one message; what the log subscription calls. Main thread.
    void Capture(const engine::LogMessage& message);

private:
    friend class LogBehaviour;
    void OnLogMessage(const void* sender, const engine::LogMessage& message);
    // Queues the kept messages to `connection` and joins it to the stream in one step under the
    // history lock, so no message is both replayed and streamed, or neither.
    void Replay(engine::WebSocketConnection& connection);

    std::atomic<std::int32_t> _id{0};
    std::string _url;
    std::unique_ptr<engine::WebSocketServer> _server;
    Ostrum::Collections::CircularBuffer<LogMessage> _history{HistorySize};
    mutable std::mutex _historyLock;
    std::vector<std::string> _allowedOrigins;
    bool _subscribed = false;
};

}  // namespace Tolvane
