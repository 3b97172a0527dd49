#pragma once

#include <string>
#include <vector>

namespace engine {

// The device's own network addresses, found by resolving its host name. Blocks while the name
// service answers; any thread may call it.
class HostAddresses {
public:
    enum class Family { IPv4, IPv6 };
    struct Address {
        Family family = Family::IPv4;
        std::string text;  // dotted decimal for IPv4, the usual colon form for IPv6
    };

    // The machine's host name; empty when the system will not tell it.
    static std::string HostName();
    // Every address `host` resolves to, in the resolver's order, without repeats; empty when the
    // name does not resolve.
    static std::vector<Address> Resolve(const std::string& host);
};

}  // namespace engine
