/*
 * Splits a listen URL into host and port, starts a civetweb server there and reads back the port
 * it got. The ListenAddress that ParseListenAddress returns is the form StartCivetweb takes, and
 * BoundPort works on the context StartCivetweb returns.
 */
#include "engine/net/internal/Civetweb.h"

#include <charconv>
#include <civetweb.h>
#include <mutex>

namespace engine::net {

std::optional<ListenAddress> ParseListenAddress(std::string_view url, std::string_view scheme) {
    const std::string lead = std::string(scheme) + "://";
    if (!url.starts_with(lead)) return std::nullopt;
    url.remove_prefix(lead.size());
    if (url.ends_with('/')) url.remove_suffix(1);
    const std::size_t colon = url.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    ListenAddress address{std::string(url.substr(0, colon)), 0};
    const std::string_view port = url.substr(colon + 1);
    // The number must fill the whole rest of the text: "80x" and an empty port both fail. Port 0
    // passes.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    if (error != std::errc() || end != port.data() + port.size() || address.port < 0 || address.port > 65535) {
        return std::nullopt;
    }
    if (address.host.find_first_of("/ ") != std::string::npos) return std::nullopt;
    return address;
}

mg_context* StartCivetweb(const ListenAddress& address, std::vector<std::string> options,
                          const mg_callbacks& callbacks, void* userData) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mg_init_library(0); });
    const bool everyInterface = address.host == "*" || address.host == "+";
    options.push_back("listening_ports");
    options.push_back(everyInterface ? std::to_string(address.port)
                                     : address.host + ":" + std::to_string(address.port));
    std::vector<const char*> list;
    // The pointers borrow from `options`, so its last push_back comes before this loop: growth
    // could move the strings. The null ends the list.
    for (const std::string& option : options) list.push_back(option.c_str());
    list.push_back(nullptr);
    return mg_start(&callbacks, userData, list.data());
}

int BoundPort(mg_context* context) {
    mg_server_port ports[1];
    if (mg_get_server_ports(context, 1, ports) < 1) return 0;
    return ports[0].port;
}

}  // namespace engine::net
