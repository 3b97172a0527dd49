/*
 * Turns each HTTP request that reaches a civetweb worker thread into a context that another thread
 * can take and answer. Serve queues the context in the shared State, wakes one GetContext caller
 * and sleeps on the context's Answer. The taker fills that Answer through the response and its
 * stream, and closing the response wakes the worker, which does the writing to the connection
 * itself. A time-out or a closing listener also ends the wait, and the client then gets a 503.
 * Where both locks are held, State's mutex is taken before an Answer's.
 */
#include "engine/net/HttpListener.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <civetweb.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "engine/net/internal/Civetweb.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Decodes percent escapes, and "+" as a space because the last argument selects form encoding:
// "a%20b+c" becomes "a b c". The buffer has one extra byte for the terminator civetweb writes; a
// negative length means failure and yields an empty string.
std::string UrlDecode(std::string_view text) {
    std::string decoded(text.size() + 1, '\0');
    const int length = mg_url_decode(text.data(), static_cast<int>(text.size()), decoded.data(),
                                     static_cast<int>(decoded.size()), 1);
    decoded.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return decoded;
}

// Splits on "&" first and decodes afterwards, so an escaped "%26" or "%3D" stays part of its name
// or value. For "a=1&&b&a=2" the empty piece is skipped, "b" maps to an empty string and the
// second "a" overwrites the first, leaving a=2.
QueryStringCollection ParseQuery(std::string_view query) {
    QueryStringCollection collection;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string name = UrlDecode(pair.substr(0, equals));
        collection[name] = equals == std::string_view::npos ? std::string() : UrlDecode(pair.substr(equals + 1));
    }
    return collection;
}

}  // namespace

// What the answering side has set; guarded by its own lock because the server's thread waits on
// it while any thread may fill it.
struct HttpListenerContext::Answer {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;    // the response was closed: send it
    bool finished = false;  // the server's thread has answered: ignore further changes
    bool cancelled = false; // the listener is closing
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
};

HttpListenerContext::HttpListenerContext() : m_answer(std::make_unique<Answer>()), m_response(*this) {}
// Defined here, where Answer is a complete type, because the unique_ptr needs that to delete it.
HttpListenerContext::~HttpListenerContext() = default;

std::string HttpListenerRequest::Header(std::string_view name) const {
    const auto found = m_headers.find(Lower(name));
    return found == m_headers.end() ? std::string() : found->second;
}

void HttpOutputStream::Write(std::string_view bytes) {
    auto& answer = *m_context.m_answer;
    std::lock_guard lock(answer.mutex);
    // Once the response is closed or the worker has taken the body, further bytes are dropped
    // silently.
    if (!answer.closed && !answer.finished) answer.body.append(bytes);
}

// The body is only sent once the response closes; closing the stream alone changes nothing.
void HttpOutputStream::Close() {}

void HttpListenerResponse::SetContentType(std::string type) {
    auto& answer = *m_context.m_answer;
    std::lock_guard lock(answer.mutex);
    answer.contentType = std::move(type);
}

void HttpListenerResponse::SetStatusCode(int code) {
    auto& answer = *m_context.m_answer;
    std::lock_guard lock(answer.mutex);
    answer.status = code;
}

void HttpListenerResponse::Close() {
    auto& answer = *m_context.m_answer;
    {
        std::lock_guard lock(answer.mutex);
        answer.closed = true;
    }
    answer.changed.notify_all();
}

struct HttpListener::State {
    std::string prefix;
    HttpListenerLimits limits;
    mg_context* server = nullptr;
    int port = 0;

    std::mutex mutex;
    std::condition_variable arrived;
    // Set by Close and not reset: from then on Serve answers 503 at once and GetContext throws.
    bool closed = false;
    std::deque<std::shared_ptr<HttpListenerContext>> pending;
    // Not owning. Each pointer stays valid because Serve holds the context until it has erased the
    // entry.
    std::set<HttpListenerContext::Answer*> inFlight;

};

namespace {

void SendAnswer(mg_connection* connection, int status, const std::string& contentType, const std::string& body) {
    mg_printf(connection,
              "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %zu\r\n"
              "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n",
              status, mg_get_response_code_text(connection, status), contentType.c_str(), body.size());
    // Written by length rather than through the format string, so a body may contain zero bytes.
    if (!body.empty()) mg_write(connection, body.data(), body.size());
}

}  // namespace

int HttpListener::BeginRequest(mg_connection* connection) {
    // The user data is the State that Start passed to civetweb. Returning 1 tells civetweb the
    // request has been handled, so it does no processing of its own.
    Serve(*static_cast<State*>(mg_get_user_data(mg_get_context(connection))), connection);
    return 1;
}

std::shared_ptr<HttpListenerContext> HttpListener::ContextOf(const mg_request_info& info) {
    auto context = std::make_shared<HttpListenerContext>();
    HttpListenerRequest& request = context->m_request;
    request.m_method = info.request_method ? info.request_method : "";
    request.m_localPath = info.local_uri ? info.local_uri : "";
    request.m_query = ParseQuery(info.query_string ? info.query_string : "");
    for (int i = 0; i < info.num_headers; ++i) {
        // Names are stored in lower case to match the lookup in Header; a repeated header keeps
        // its last value.
        request.m_headers[Lower(info.http_headers[i].name)] = info.http_headers[i].value;
    }
    return context;
}

int HttpListener::LogMessage(const mg_connection*, const char* message) {
    Log::Warning(std::string("Http listener: ") + message);
    return 1;
}

// Runs on the server's thread: hands the request to the taker and waits, bounded, for its answer.
void HttpListener::Serve(State& state, mg_connection* connection) {
    const std::shared_ptr<HttpListenerContext> context = ContextOf(*mg_get_request_info(connection));
    auto& answer = *context->m_answer;
    {
        // Checking closed and registering happen under one lock, so a concurrent Close either
        // finds this answer in inFlight and cancels it, or is seen here.
        std::lock_guard lock(state.mutex);
        if (state.closed) {
            SendAnswer(connection, 503, "text/plain", "");
            return;
        }
        state.pending.push_back(context);
        state.inFlight.insert(&answer);
    }
    state.arrived.notify_one();

    std::unique_lock answerLock(answer.mutex);
    answer.changed.wait_for(answerLock, std::chrono::milliseconds(state.limits.answerTimeoutMs),
                            [&answer] { return answer.closed || answer.cancelled; });
    // Set under the same lock that reads the result, so a late Write can no longer touch the body
    // that is moved out below.
    answer.finished = true;
    // A closed response wins over cancellation. If neither came within answerTimeoutMs, closed is
    // still false and the client gets an empty 503.
    const bool answered = answer.closed;
    const int status = answered ? answer.status : 503;
    const std::string contentType = answered ? answer.contentType : std::string("text/plain");
    const std::string body = answered ? std::move(answer.body) : std::string();
    // Released before taking the state's mutex: Close locks in the opposite order, so holding both
    // here could deadlock.
    answerLock.unlock();
    {
        std::lock_guard lock(state.mutex);
        state.inFlight.erase(&answer);
    }
    SendAnswer(connection, status, contentType, body);
}

HttpListener::HttpListener(std::string prefix, HttpListenerLimits limits) : m_state(std::make_shared<State>()) {
    m_state->prefix = std::move(prefix);
    m_state->limits = limits;
}

HttpListener::~HttpListener() { Close(); }

void HttpListener::Start() {
    const auto address = net::ParseListenAddress(m_state->prefix, "http");
    if (!address) throw HttpListenerError("Malformed listener prefix: " + m_state->prefix);
    mg_callbacks callbacks{};
    callbacks.begin_request = &HttpListener::BeginRequest;
    callbacks.log_message = &HttpListener::LogMessage;
    const HttpListenerLimits& limits = m_state->limits;
    // Civetweb takes its options as alternating names and text values, hence the conversions.
    // Keep-alive is off, which matches the "Connection: close" sent with each answer.
    m_state->server = net::StartCivetweb(*address,
                                         {"num_threads", std::to_string(limits.threads),
                                          "request_timeout_ms", std::to_string(limits.readTimeoutMs),
                                          "max_request_size", std::to_string(limits.maxRequestBytes),
                                          "enable_keep_alive", "no"},
                                         callbacks, m_state.get());
    if (!m_state->server) throw HttpListenerError("Cannot listen on " + m_state->prefix);
    m_state->port = net::BoundPort(m_state->server);
}

void HttpListener::Close() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->closed = true;
        // Drops only the queue's references; the workers in Serve still hold their contexts, so
        // the pointers walked below remain valid.
        m_state->pending.clear();
        for (HttpListenerContext::Answer* answer : m_state->inFlight) {
            std::lock_guard answerLock(answer->mutex);
            answer->cancelled = true;
            answer->changed.notify_all();
        }
    }
    m_state->arrived.notify_all();
    // Comes after the cancellations and outside the lock, because mg_stop waits for the worker
    // threads: they must be woken from their answer wait and need the state's mutex to leave
    // Serve. A second call finds a null server and skips this.
    if (m_state->server) {
        mg_stop(m_state->server);
        m_state->server = nullptr;
    }
}

std::shared_ptr<HttpListenerContext> HttpListener::GetContext() {
    std::unique_lock lock(m_state->mutex);
    m_state->arrived.wait(lock, [this] { return m_state->closed || !m_state->pending.empty(); });
    // Tested before the queue is touched, since after Close the wait also ends with nothing
    // pending.
    if (m_state->closed) throw HttpListenerError("The listener was closed");
    std::shared_ptr<HttpListenerContext> context = std::move(m_state->pending.front());
    m_state->pending.pop_front();
    return context;
}

bool HttpListener::IsListening() const {
    return m_state->server != nullptr;
}

// Close leaves the number in place, so it still reports the last bound port afterwards.
int HttpListener::Port() const { return m_state->port; }

}  // namespace engine
