/*
 * Accepts HTTP requests on a background thread and hands each to the handler registered for its
 * path. The accept loop gives each request a detached thread, which looks up the route and posts
 * the handler to the main thread's queue. Those threads share only the Routes object, so they
 * never touch the server itself.
 */
#include "services/HttpServer.h"

#include <exception>
#include <utility>

#include "engine/platform/Log.h"
#include "services/LogRequestHandler.h"
#include "utility/ArgumentError.h"
#include "utility/Dispatcher.h"

namespace Tolvane {

HttpServer::HttpServer(int port, int logServerPort, engine::HttpListenerLimits limits)
    : _httpListener("http://*:" + std::to_string(port) + "/", limits), _handlers(std::make_shared<Routes>()) {
    AddHandler("log", std::make_shared<LogRequestHandler>(logServerPort));
}

HttpServer::~HttpServer() { Stop(); }

// The lock lets handlers be added while request threads look routes up. On a duplicate path the
// first handler stays.
void HttpServer::AddHandler(std::string path, std::shared_ptr<HttpRequestHandler> requestHandler) {
    std::lock_guard lock(_handlers->mutex);
    if (!_handlers->handlers.emplace(path, std::move(requestHandler)).second) {
        throw Ostrum::ArgumentError("A handler is already registered for " + path, "path");
    }
}

void HttpServer::Start() {
    // Set before the accept thread exists, because request threads read it without the lock.
    _handlers->mainThread = Ostrum::Dispatcher::Instance().queue();
    _httpListener.Start();
    // Must come before the thread starts, or AcceptLoop could see false and end at once.
    _running = true;
    _acceptThread = std::thread(&HttpServer::AcceptLoop, this);
    engine::Log::Info("Http Server started");
}

void HttpServer::Stop() {
    // The exchange makes a second Stop, such as the destructor's, do nothing.
    if (!_running.exchange(false)) return;
    // Closing comes before the join because it ends the GetContext wait.
    _httpListener.Close();
    if (_acceptThread.joinable()) _acceptThread.join();
    engine::Log::Info("Http Server stopped");
}

void HttpServer::AcceptLoop() {
    while (_running) {
        try {
            std::thread(&HttpServer::HandleContext, _handlers, _httpListener.GetContext()).detach();
        } catch (const std::exception& error) {
            // Closing the listener in Stop ends the wait this way; only an unexpected end is news.
            if (_running) engine::Log::Error(error.what());
            return;
        }
    }
}

void HttpServer::HandleContext(std::shared_ptr<Routes> routes, std::shared_ptr<engine::HttpListenerContext> context) {
    try {
        const std::string& localPath = context->Request().LocalPath();
        if (localPath.starts_with('/')) {
            const std::string path = localPath.substr(1);
            engine::Log::Info(path);
            std::shared_ptr<HttpRequestHandler> handler;
            {
                // Held for the lookup only; the copied pointer keeps the handler alive afterwards.
                std::lock_guard lock(routes->mutex);
                const auto found = routes->handlers.find(path);
                if (found != routes->handlers.end()) handler = found->second;
            }
            if (handler) {
                routes->mainThread->Post([handler, context] { handler->HandleRequest(context, context->Request().QueryString()); });
                return;
            }
        }
        // Reached when no handler matches; "/log" looks up "log", while "/log/" finds nothing.
        context->Response().OutputStream().Close();
        context->Response().Close();
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    }
}

}  // namespace Tolvane
