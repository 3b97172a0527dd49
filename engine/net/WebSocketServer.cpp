#include "engine/net/WebSocketServer.h"

#include <algorithm>
#include <chrono>
#include <civetweb.h>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/net/internal/Civetweb.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// How long a queued frame may wait for its client's writer to look.
constexpr std::chrono::milliseconds kFlushInterval{5};

}  // namespace

struct WebSocketServer::State {
    struct Service {
        std::string path;
        std::function<std::unique_ptr<WebSocketBehavior>()> behavior;
        State* state = nullptr;
    };

    std::string url;
    WebSocketServerOptions options;
    std::vector<std::unique_ptr<Service>> services;
    mg_context* server = nullptr;
    int port = 0;

    mutable std::mutex mutex;
    std::map<const mg_connection*, std::shared_ptr<WebSocketConnection>> open;
    std::vector<std::shared_ptr<WebSocketConnection>> joined;
    // The broadcast stream, written once per frame whatever the number of clients: each joined
    // client's writer takes what lies past its own cursor. Frame n sits at n % size.
    std::vector<WebSocketText> stream;
    std::uint64_t streamEnd = 0;  // the number of the next frame broadcast

    void Join(WebSocketConnection* connection);
    // Under `mutex`: wakes the writers of joined clients half a queue behind, and drops those a
    // whole queue behind.
    void PaceClients();
    // Under `mutex`: appends the stream's frames past `cursor` to `batch` and moves the cursor.
    void TakeStream(std::uint64_t& cursor, std::deque<WebSocketText>& batch) const;
};

// Lock order: the server's mutex before a queue's.
struct WebSocketConnection::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<WebSocketText> frames;  // sent to this client alone (a replay)
    std::size_t limit = 0;
    int writeTimeoutMs = 0;
    bool shut = false;     // the client closed or the server stops
    bool dropped = false;  // the client fell too far behind, or a write failed
    std::thread writer;
    std::unique_ptr<WebSocketBehavior> behavior;
    WebSocketServer::State* server = nullptr;
    // Guarded by the server's mutex: whether the client reads the broadcast stream, and the
    // number of the next stream frame it has not taken.
    bool joined = false;
    std::uint64_t cursor = 0;
};

WebSocketConnection::WebSocketConnection(mg_connection* connection, const WebSocketServerOptions& options)
    : m_connection(connection), m_queue(std::make_unique<Queue>()) {
    m_queue->limit = options.sendQueueLimit;
    m_queue->writeTimeoutMs = options.writeTimeoutMs;
}

WebSocketConnection::~WebSocketConnection() { Shut(); }

bool WebSocketConnection::Send(WebSocketText text) {
    Queue& queue = *m_queue;
    {
        std::lock_guard lock(queue.mutex);
        if (queue.shut || queue.dropped) return false;
        if (queue.frames.size() >= queue.limit) {
            queue.dropped = true;
            queue.frames.clear();
        } else {
            // No wake-up per frame: the writer looks every flush interval, which keeps a
            // broadcast to many clients from costing a system call per client.
            queue.frames.push_back(std::move(text));
            return true;
        }
    }
    queue.changed.notify_one();
    return false;
}

void WebSocketConnection::Join() { m_queue->server->Join(this); }

void WebSocketConnection::Drop() {
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->dropped = true;
        m_queue->frames.clear();
    }
    m_queue->changed.notify_one();
}

bool WebSocketConnection::IsOpen() const {
    std::lock_guard lock(m_queue->mutex);
    return !m_queue->shut && !m_queue->dropped;
}

// The client's own thread: a frame that the client reads slowly holds up only this thread. A
// write that fails or times out (the server's write time-out) drops the client.
void WebSocketConnection::WriteLoop() {
    Queue& queue = *m_queue;
    std::deque<WebSocketText> batch;
    bool failed = false;
    while (!failed) {
        {
            std::unique_lock lock(queue.mutex);
            // Woken early by a stop, a drop, or a stream backlog of half a queue (see PaceClients);
            // a wake-up with nothing new only costs an empty batch.
            if (queue.frames.empty() && !queue.shut && !queue.dropped) queue.changed.wait_for(lock, kFlushInterval);
            if (queue.shut || queue.dropped) break;
        }
        TakeBatch(batch);
        for (; !batch.empty() && !failed; batch.pop_front()) {
            const WebSocketText& frame = batch.front();
            failed = mg_websocket_write(m_connection, MG_WEBSOCKET_OPCODE_TEXT, frame->data(), frame->size()) <= 0;
        }
        batch.clear();
    }
    std::unique_lock lock(queue.mutex);
    if (failed) queue.dropped = true;
    const bool closeFrame = queue.dropped && !queue.shut;
    lock.unlock();
    if (closeFrame) mg_websocket_write(m_connection, MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE, "", 0);
}

// Both locks at once: a client joins only after its replay was queued, so seeing it joined
// means the whole replay is in the queue and goes out ahead of the stream.
void WebSocketConnection::TakeBatch(std::deque<WebSocketText>& batch) {
    Queue& queue = *m_queue;
    std::scoped_lock lock(queue.server->mutex, queue.mutex);
    batch.swap(queue.frames);
    if (queue.joined) queue.server->TakeStream(queue.cursor, batch);
}

void WebSocketConnection::Shut() {
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->shut = true;
    }
    m_queue->changed.notify_all();
    if (m_queue->writer.joinable()) m_queue->writer.join();
}

void WebSocketServer::State::Join(WebSocketConnection* connection) {
    std::lock_guard lock(mutex);
    for (const auto& [key, shared] : open) {
        if (shared.get() == connection) {
            connection->m_queue->joined = true;
            connection->m_queue->cursor = streamEnd;
            joined.push_back(shared);
            return;
        }
    }
}

void WebSocketServer::State::PaceClients() {
    std::erase_if(joined, [this](const std::shared_ptr<WebSocketConnection>& client) {
        WebSocketConnection::Queue& queue = *client->m_queue;
        const std::uint64_t behind = streamEnd - queue.cursor;
        if (behind == stream.size() / 2 + 1) queue.changed.notify_one();
        if (behind <= stream.size()) return false;
        queue.joined = false;
        client->Drop();
        return true;
    });
}

void WebSocketServer::State::TakeStream(std::uint64_t& cursor, std::deque<WebSocketText>& batch) const {
    for (; cursor < streamEnd; ++cursor) batch.push_back(stream[cursor % stream.size()]);
}

namespace {

using Service = WebSocketServer::State::Service;

int OnConnect(const mg_connection* connection, void* data) {
    const auto* service = static_cast<const Service*>(data);
    const char* origin = mg_get_header(connection, "Origin");
    if (!origin) return 0;
    {
        std::lock_guard lock(service->state->mutex);
        const auto& allowed = service->state->options.allowedOrigins;
        if (std::find(allowed.begin(), allowed.end(), origin) != allowed.end()) return 0;
    }
    Log::Warning(std::string("WebSocket client refused: origin ") + origin + " is not allowed");
    return 1;
}

int OnData(mg_connection*, int bits, char*, std::size_t, void*) {
    return (bits & 0x0f) == MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE ? 0 : 1;
}

int OnLog(const mg_connection*, const char* message) {
    Log::Warning(std::string("WebSocket server: ") + message);
    return 1;
}

}  // namespace

WebSocketServer::WebSocketServer(std::string url, WebSocketServerOptions options) : m_state(std::make_shared<State>()) {
    m_state->url = std::move(url);
    m_state->options = std::move(options);
}

WebSocketServer::~WebSocketServer() { Stop(); }

void WebSocketServer::AddWebSocketService(std::string path, std::function<std::unique_ptr<WebSocketBehavior>()> behavior) {
    m_state->services.push_back(std::make_unique<State::Service>(State::Service{std::move(path), std::move(behavior), m_state.get()}));
}

void WebSocketServer::Start() {
    const auto address = net::ParseListenAddress(m_state->url, "ws");
    if (!address) throw WebSocketError("Invalid WebSocket address: " + m_state->url);
    mg_callbacks callbacks{};
    callbacks.log_message = &OnLog;
    const WebSocketServerOptions& options = m_state->options;
    m_state->server = net::StartCivetweb(*address,
                                         {"num_threads", std::to_string(options.threads),
                                          "request_timeout_ms", std::to_string(options.writeTimeoutMs),
                                          "websocket_timeout_ms", std::to_string(options.idleTimeoutMs),
                                          "enable_websocket_ping_pong", "yes", "max_request_size", "16384"},
                                         callbacks, m_state.get());
    if (!m_state->server) throw WebSocketError("Cannot listen on " + m_state->url);
    m_state->port = net::BoundPort(m_state->server);
    for (const auto& service : m_state->services) {
        mg_set_websocket_handler(m_state->server, service->path.c_str(), &OnConnect, &OnReady, &OnData, &OnClose,
                                 service.get());
    }
}

void WebSocketServer::OnReady(mg_connection* connection, void* data) {
    auto* service = static_cast<State::Service*>(data);
    State& state = *service->state;
    std::shared_ptr<WebSocketConnection> client(new WebSocketConnection(connection, state.options));
    client->m_queue->server = &state;
    client->m_queue->behavior = service->behavior();
    client->m_queue->writer = std::thread(&WebSocketConnection::WriteLoop, client.get());
    {
        std::lock_guard lock(state.mutex);
        state.open[connection] = client;
    }
    client->m_queue->behavior->OnOpen(*client);
}

void WebSocketServer::OnClose(const mg_connection* connection, void* data) {
    State& state = *static_cast<State::Service*>(data)->state;
    std::shared_ptr<WebSocketConnection> client;
    {
        std::lock_guard lock(state.mutex);
        const auto found = state.open.find(connection);
        if (found == state.open.end()) return;
        client = std::move(found->second);
        state.open.erase(found);
        std::erase(state.joined, client);
    }
    client->Shut();
}

void WebSocketServer::Stop() {
    if (m_state->server) {
        mg_stop(m_state->server);
        m_state->server = nullptr;
    }
    std::lock_guard lock(m_state->mutex);
    m_state->joined.clear();
    m_state->open.clear();
    m_state->stream.clear();
}

// One write into the stream whatever the number of clients; the writers copy it out on their own
// threads. Nothing is kept while nobody listens.
void WebSocketServer::Broadcast(const WebSocketText& text) {
    State& state = *m_state;
    std::lock_guard lock(state.mutex);
    if (state.joined.empty()) return;
    if (state.stream.empty()) state.stream.resize(std::max<std::size_t>(state.options.sendQueueLimit, 1));
    state.stream[state.streamEnd % state.stream.size()] = text;
    ++state.streamEnd;
    state.PaceClients();
}

int WebSocketServer::Port() const { return m_state->port; }

void WebSocketServer::SetAllowedOrigins(std::vector<std::string> origins) {
    std::lock_guard lock(m_state->mutex);
    m_state->options.allowedOrigins = std::move(origins);
}

std::size_t WebSocketServer::ClientCount() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->joined.size();
}

}  // namespace engine
