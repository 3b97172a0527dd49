#pragma once

#include <memory>

#include "engine/net/HttpListener.h"

namespace Tolvane {

// Answers the requests for one path of the debug HTTP server. Runs on the main thread and must
// close the response itself (an answer still open after the listener's time-out becomes a 503).
class HttpRequestHandler {
public:
    virtual ~HttpRequestHandler() = default;
    virtual void HandleRequest(std::shared_ptr<engine::HttpListenerContext> context,
                               const engine::QueryStringCollection& queryString) = 0;
};

}  // namespace Tolvane
