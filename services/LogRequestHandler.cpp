/*
 * Answers a request with the log viewer page or, when the page text is empty, with an error.
 * HandleRequest only starts the read; the callback chooses the status, writes the body and closes
 * the response.
 */
#include "services/LogRequestHandler.h"

#include <string_view>
#include <utility>

#include "utility/NetUtils.h"
#include "utility/StreamingAssets.h"

namespace Tolvane {

namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again. `from` must not be empty, since an empty pattern matches everywhere and
    // the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string LogRequestHandler::FillPage(std::string page, const std::string& ip, int port) {
    ReplaceAll(page, "{{ip}}", ip);
    ReplaceAll(page, "{{port}}", std::to_string(port));
    return page;
}

void LogRequestHandler::HandleRequest(std::shared_ptr<engine::HttpListenerContext> context,
                                      const engine::QueryStringCollection&) {
    // The callback takes copies of the port and the shared context instead of `this`, so it does
    // not need the handler to be alive when the text arrives.
    const int port = m_logServerPort;
    Ostrum::Utils::StreamingAssets::ReadText("index.html", [context, port](const std::string& text) {
        engine::HttpListenerResponse& response = context->Response();
        if (text.empty()) {
            // The reader has logged why; the viewer gets a plain reason instead of a blank page.
            response.SetStatusCode(500);
            response.SetContentType("text/plain; charset=utf-8");
            response.OutputStream().Write("The log viewer page is missing from this build.");
        } else {
            response.SetContentType("text/html");
            response.OutputStream().Write(FillPage(text, Ostrum::NetUtils::GetLocalIp4Address(), port));
        }
        // Both branches end here, so the error answer is closed like the page.
        response.OutputStream().Close();
        response.Close();
    });
}

}  // namespace Tolvane
