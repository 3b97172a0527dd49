#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/HttpServer.h"
#include "services/LogServer.h"

// Starts the debug HTTP server (the log viewer page) and the WebSocket log server when the scene
// enables them, at most once per process, and stops them when it is destroyed. Both stay off
// unless enabled. Main thread.
class DebugServers : public engine::Component {
public:
    // The servers have been started in this process.
    static bool s_initialized;
    static engine::Ref<DebugServers> s_instance;

    bool _httpServerEnabled = false;
    int _httpServerPort = 8080;
    bool _logServerEnabled = false;
    int _logServerPort = 9090;

    // The first one in the process stays across scene loads; any later one removes its object.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Tolvane::HttpServer* httpServer() const { return _httpServer.get(); }
    Tolvane::LogServer* logServer() const { return _logServer.get(); }

private:
    std::unique_ptr<Tolvane::HttpServer> _httpServer;
    std::unique_ptr<Tolvane::LogServer> _logServer;
};
