#pragma once

#include "services/HttpRequestHandler.h"

namespace Tolvane {

// Serves the log viewer, the packaged "index.html" with the device's address put for "{{ip}}"
// and the log server's port for "{{port}}".
class LogRequestHandler : public HttpRequestHandler {
public:
    explicit LogRequestHandler(int logServerPort = 9090) : m_logServerPort(logServerPort) {}
    void HandleRequest(std::shared_ptr<engine::HttpListenerContext> context,
                       const engine::QueryStringCollection& queryString) override;

    // `page` with every "{{ip}}" and "{{port}}" filled.
    static std::string FillPage(std::string page, const std::string& ip, int port);

private:
    int m_logServerPort;
};

}  // namespace Tolvane
