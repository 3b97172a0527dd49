/*
 * Runs the debug servers from one object that survives scene loads. Awake settles which object
 * that is through s_instance, Start launches the enabled servers and then sets s_initialized, and
 * OnDestroy stops them and gives up the claim.
 */
#include "services/DebugServers.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"
#include "utility/Dispatcher.h"
#include "utility/NetUtils.h"

bool DebugServers::s_initialized = false;
engine::Ref<DebugServers> DebugServers::s_instance;

void DebugServers::Awake() {
    // s_initialized is not cleared on destruction, so once Start has succeeded a later object
    // removes itself even when the first is gone.
    if (!s_initialized && !s_instance) {
        s_instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (s_instance.get() != this) {
        engine::Destroy(&gameObject());
    }
}

void DebugServers::Start() {
    // An object that lost in Awake must not start servers, should its Start still run.
    if (s_initialized || s_instance.get() != this) return;
    Tolvane::Ostrum::Dispatcher::Instance().Initialize();
    try {
        if (_httpServerEnabled) {
            _httpServer = std::make_unique<Tolvane::HttpServer>(_httpServerPort, _logServerPort);
            _httpServer->Start();
        }
        if (_logServerEnabled) {
            const std::string ip = Tolvane::Ostrum::NetUtils::GetLocalIp4Address();
            _logServer = std::make_unique<Tolvane::LogServer>("ws://" + ip + ":" + std::to_string(_logServerPort));
            // Only the viewer page this game serves may read the log from a browser.
            const std::string port = std::to_string(_httpServerPort);
            _logServer->AllowOrigins({"http://" + ip + ":" + port, "http://127.0.0.1:" + port, "http://localhost:" + port});
            _logServer->Start();
        }
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        // s_initialized stays false after a failure; a server created before it is kept and
        // stopped in OnDestroy.
        return;
    }
    s_initialized = true;
}

void DebugServers::OnDestroy() {
    if (_httpServer) _httpServer->Stop();
    if (_logServer) _logServer->Stop();
    // A surplus object being destroyed must leave the holder's claim in place.
    if (s_instance.get() == this) s_instance = nullptr;
}
