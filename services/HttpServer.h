#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpListener.h"
#include "services/HttpRequestHandler.h"

namespace Tolvane {

// The debug HTTP server: every interface on one port, "/log" served by a LogRequestHandler.
// Requests wait on the listener's threads; each registered handler runs on the main thread
// through the dispatcher. Construct, Start and Stop on the main thread.
class HttpServer {
public:
    // `logServerPort` is the port the viewer page is told to connect to.
    explicit HttpServer(int port, int logServerPort = 9090, engine::HttpListenerLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Throws ArgumentError when `path` (without the leading "/") is already registered.
    void AddHandler(std::string path, std::shared_ptr<HttpRequestHandler> requestHandler);
    // Throws engine::HttpListenerError when the port cannot be bound.
    void Start();
    void Stop();
    int Port() const { return _httpListener.Port(); }

private:
    // What request threads read; kept alive by them past the server's end.
    struct Routes {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<HttpRequestHandler>> handlers;
        std::shared_ptr<engine::MainThreadQueue> mainThread;
    };

    void AcceptLoop();
    static void HandleContext(std::shared_ptr<Routes> routes, std::shared_ptr<engine::HttpListenerContext> context);

    engine::HttpListener _httpListener;
    std::shared_ptr<Routes> _handlers;
    std::atomic<bool> _running{false};
    std::thread _acceptThread;
};

}  // namespace Tolvane
