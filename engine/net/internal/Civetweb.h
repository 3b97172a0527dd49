#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct mg_context;
struct mg_callbacks;

namespace engine::net {

// "SCHEME://HOST:PORT" with an optional trailing "/": HOST may be "*" (every interface).
struct ListenAddress {
    std::string host;
    int port = 0;
};
// Empty when `url` is not of that form for `scheme`, or its host part is empty.
std::optional<ListenAddress> ParseListenAddress(std::string_view url, std::string_view scheme);

// Starts a civetweb server on `address` with the given options (name, value pairs, without the
// listening ports); `userData` comes back through mg_get_user_data. Null when it cannot start.
mg_context* StartCivetweb(const ListenAddress& address, std::vector<std::string> options,
                          const mg_callbacks& callbacks, void* userData);
// The first port the server listens on, 0 when none.
int BoundPort(mg_context* context);

}  // namespace engine::net
