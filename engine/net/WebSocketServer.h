#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct mg_connection;

namespace engine {

class WebSocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WebSocketServerOptions {
    // Frames waiting for one client, in its replay or behind in the broadcast stream; a client
    // that lets more pile up is dropped, so a stalled reader never holds up the sender or the
    // other clients.
    std::size_t sendQueueLimit = 4096;
    int writeTimeoutMs = 5000;    // one frame that cannot be written in this time drops the client
    int idleTimeoutMs = 30000;    // clients are pinged and those silent this long are closed
    int threads = 32;             // each open client holds one of the server's threads
    // Browser pages allowed to connect, as "http://host:port"; a handshake that carries another
    // Origin is refused. Clients that send no Origin (no browser page) are let in.
    std::vector<std::string> allowedOrigins;
};

using WebSocketText = std::shared_ptr<const std::string>;

// One open client. Send queues a text frame for the client's own writer thread and never blocks.
class WebSocketConnection {
public:
    ~WebSocketConnection();
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    // False when the client is gone or was dropped (its queue was full); any thread.
    bool Send(WebSocketText text);
    // From now on the server's broadcasts reach this client. Whoever needs a broadcast and a
    // direct replay to line up calls this under the same lock as its broadcasts.
    void Join();
    bool IsOpen() const;

private:
    friend class WebSocketServer;
    struct Queue;
    WebSocketConnection(mg_connection* connection, const WebSocketServerOptions& options);
    void WriteLoop();
    void TakeBatch(std::deque<WebSocketText>& batch);
    void Drop();
    void Shut();

    mg_connection* m_connection;
    std::unique_ptr<Queue> m_queue;
};

// The per-client handler of one service, made for each client when it opens.
class WebSocketBehavior {
public:
    virtual ~WebSocketBehavior() = default;
    // On the server's thread, once the handshake is done. By default the client joins the
    // broadcasts at once.
    virtual void OnOpen(WebSocketConnection& connection) { connection.Join(); }
};

// A WebSocket server on one address with services by path. Start, Stop and the destructor: one
// owner thread; Broadcast: any thread.
class WebSocketServer {
public:
    // `url` is "ws://HOST:PORT" (PORT 0: any free port).
    WebSocketServer(std::string url, WebSocketServerOptions options = {});
    ~WebSocketServer();
    WebSocketServer(const WebSocketServer&) = delete;
    WebSocketServer& operator=(const WebSocketServer&) = delete;

    // Before Start. `path` like "/log".
    void AddWebSocketService(std::string path, std::function<std::unique_ptr<WebSocketBehavior>()> behavior);
    // Throws WebSocketError when the address has no host, is malformed or cannot be bound. The
    // address is reused at once after a stop (the server sets address reuse on its sockets).
    void Start();
    // Closes every client and stops listening. Harmless twice.
    void Stop();
    // Queues `text` to every joined client of every service; never blocks on a client.
    void Broadcast(const WebSocketText& text);
    // The port bound by Start; 0 before.
    int Port() const;
    // Replaces the browser pages allowed to connect; any time, from the next handshake on.
    void SetAllowedOrigins(std::vector<std::string> origins);
    // Clients currently joined.
    std::size_t ClientCount() const;

    struct State;

private:
    static void OnReady(mg_connection* connection, void* data);
    static void OnClose(const mg_connection* connection, void* data);

    std::shared_ptr<State> m_state;
};

}  // namespace engine
