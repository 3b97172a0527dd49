#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct mg_connection;
struct mg_request_info;

namespace engine {

// A listener that failed to start, or that was closed while a caller waited on it.
class HttpListenerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The query string of one request, decoded: name to value (the last of repeated names wins).
using QueryStringCollection = std::map<std::string, std::string>;

struct HttpListenerLimits {
    std::size_t maxRequestBytes = 16 * 1024;  // request line and headers together
    int readTimeoutMs = 10000;                // a client that sends its request too slowly is cut
    int answerTimeoutMs = 10000;              // a request nobody answers gets 503 after this
    int threads = 8;                          // requests served at once
};

class HttpListenerContext;

// Request and response of one HTTP request. Thread: any; the response may be finished from any
// thread, once (later writes and closes are ignored).
class HttpListenerRequest {
public:
    const std::string& Method() const { return m_method; }
    // The path without the query string, percent-decoded, with its leading "/".
    const std::string& LocalPath() const { return m_localPath; }
    const QueryStringCollection& QueryString() const { return m_query; }
    // The header's value, empty when absent (names match regardless of case).
    std::string Header(std::string_view name) const;

private:
    friend class HttpListener;
    std::string m_method;
    std::string m_localPath;
    QueryStringCollection m_query;
    std::map<std::string, std::string> m_headers;  // lower-case names
};

class HttpOutputStream {
public:
    void Write(std::string_view bytes);
    // Ends the body; the response is sent when the response itself is closed.
    void Close();

private:
    friend class HttpListenerContext;
    friend class HttpListenerResponse;
    explicit HttpOutputStream(HttpListenerContext& context) : m_context(context) {}
    HttpListenerContext& m_context;
};

class HttpListenerResponse {
public:
    void SetContentType(std::string type);
    void SetStatusCode(int code);
    HttpOutputStream& OutputStream() { return m_output; }
    // Sends the answer: status, headers, the body written so far.
    void Close();

private:
    friend class HttpListenerContext;
    explicit HttpListenerResponse(HttpListenerContext& context) : m_context(context), m_output(context) {}
    HttpListenerContext& m_context;
    HttpOutputStream m_output;
};

class HttpListenerContext {
public:
    HttpListenerContext();
    ~HttpListenerContext();
    HttpListenerContext(const HttpListenerContext&) = delete;
    HttpListenerContext& operator=(const HttpListenerContext&) = delete;

    HttpListenerRequest& Request() { return m_request; }
    HttpListenerResponse& Response() { return m_response; }

private:
    friend class HttpListener;
    friend class HttpOutputStream;
    friend class HttpListenerResponse;
    struct Answer;

    HttpListenerRequest m_request;
    std::unique_ptr<Answer> m_answer;
    HttpListenerResponse m_response;
};

// An HTTP listener: requests arrive on the server's own threads and wait there, one context each,
// until a caller takes them with GetContext and closes their response (or the answer time-out
// passes). It serves no files. Start, Close and the destructor: one owner thread.
class HttpListener {
public:
    // `prefix` is "http://HOST:PORT/", HOST "*" for every interface, PORT 0 for any free port.
    explicit HttpListener(std::string prefix, HttpListenerLimits limits = {});
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Throws HttpListenerError when the prefix is malformed or the port cannot be bound.
    void Start();
    // Stops listening; every waiting GetContext throws HttpListenerError, every request still
    // unanswered gets 503. Harmless twice.
    void Close();
    // Waits for the next request. Any thread; throws HttpListenerError once closed.
    std::shared_ptr<HttpListenerContext> GetContext();
    bool IsListening() const;
    // The port bound by Start (useful with port 0); 0 before.
    int Port() const;

private:
    struct State;
    static int BeginRequest(mg_connection* connection);
    static int LogMessage(const mg_connection* connection, const char* message);
    static void Serve(State& state, mg_connection* connection);
    static std::shared_ptr<HttpListenerContext> ContextOf(const mg_request_info& info);

    std::shared_ptr<State> m_state;
};

}  // namespace engine
