#pragma once

#include <string>
#include <vector>

namespace engine::sdk {

// The device's own IPv4 address, as the debug servers announce it. Any thread.
class HostAddress {
public:
    // The host name resolved to its IPv4 addresses (dotted decimal); the first that is not a
    // loopback address, else the first; empty when there is none.
    static std::string FirstIpv4();
    // The choice FirstIpv4 makes among resolved addresses.
    static std::string Prefer(const std::vector<std::string>& addresses);
};

}  // namespace engine::sdk
