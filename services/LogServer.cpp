/*
 * Sends log messages to web socket viewers and keeps the recent ones for later arrivals. Start
 * opens the socket server and subscribes to the log; from then on each message goes through
 * Capture, which numbers, stores and broadcasts it. A new viewer enters through
 * LogBehaviour::OnOpen and Replay. Capture and Replay share the history lock.
 */
#include "services/LogServer.h"

#include <utility>

namespace Tolvane {

void LogBehaviour::OnOpen(engine::WebSocketConnection& connection) { _server.Replay(connection); }

LogServer::LogServer(std::string url) : _url(std::move(url)) {}

LogServer::~LogServer() { Stop(); }

void LogServer::AllowOrigins(std::vector<std::string> origins) {
    _allowedOrigins = std::move(origins);
    // A running server takes the new list at once; otherwise the stored copy waits for Start.
    if (_server) _server->SetAllowedOrigins(_allowedOrigins);
}

void LogServer::Start() {
    engine::WebSocketServerOptions options;
    options.allowedOrigins = _allowedOrigins;
    auto server = std::make_unique<engine::WebSocketServer>(_url, std::move(options));
    server->AddWebSocketService("/log", [this] { return std::make_unique<LogBehaviour>(*this); });
    server->Start();
    // Stored only after Start has succeeded, so an exception leaves the member as it was and
    // nothing subscribed.
    _server = std::move(server);
    engine::Log::Info("Log Server started");
    engine::Log::MessageReceived().Subscribe(this, &LogServer::OnLogMessage);
    _subscribed = true;
}

void LogServer::Stop() {
    // The flag makes a second Stop harmless, such as the destructor's after an explicit one.
    // History and numbering are kept for a later Start.
    if (_subscribed) engine::Log::MessageReceived().Unsubscribe(this, &LogServer::OnLogMessage);
    _subscribed = false;
    if (!_server) return;
    _server->Stop();
    _server.reset();
    engine::Log::Info("Log Server stopped");
}

// fetch_add returns the old value, so the first call gives 1.
std::int32_t LogServer::GetId() { return _id.fetch_add(1) + 1; }

int LogServer::Port() const { return _server ? _server->Port() : 0; }

std::size_t LogServer::ViewerCount() const { return _server ? _server->ClientCount() : 0; }

void LogServer::OnLogMessage(const void*, const engine::LogMessage& message) { Capture(message); }

void LogServer::Capture(const engine::LogMessage& message) {
    LogMessage record{GetId(), static_cast<std::int32_t>(message.type), message.text, message.stackTrace};
    // Built before the lock is taken, which keeps the locked part short.
    auto json = std::make_shared<const std::string>(record.ToJson());
    std::lock_guard lock(_historyLock);
    _history.Add(std::move(record));
    // Queued under the lock that a new viewer's replay takes: see Replay. Queuing never waits
    // on a viewer.
    if (_server) _server->Broadcast(json);
}

void LogServer::Replay(engine::WebSocketConnection& connection) {
    std::lock_guard lock(_historyLock);
    for (const LogMessage& message : _history) {
        // A failed send ends the replay without joining, so this connection gets no live messages.
        if (!connection.Send(std::make_shared<const std::string>(message.ToJson()))) return;
    }
    connection.Join();
}

}  // namespace Tolvane
