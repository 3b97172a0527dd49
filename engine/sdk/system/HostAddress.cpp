/*
 * Asks the system for the host name, resolves it to IPv4 text addresses and picks one that other
 * devices can be expected to reach. A failure at either step ends as an empty string, not an
 * error.
 */
#include "engine/sdk/system/HostAddress.h"

#include <algorithm>
#include <climits>

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

namespace engine::sdk {
namespace {

std::vector<std::string> Resolve(const char* host) {
    addrinfo hints{};
    // Restricting the family to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    // One socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<std::string> addresses;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0) return addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    return addresses;
}

bool IsLoopback(const std::string& address) { return address.rfind("127.", 0) == 0; }

}  // namespace

std::string HostAddress::FirstIpv4() {
    // Zeroed, with the last byte withheld from gethostname, so even a cut-off name stays
    // terminated.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) != 0) return {};
    return Prefer(Resolve(host));
}

std::string HostAddress::Prefer(const std::vector<std::string>& addresses) {
    const auto outward = std::find_if_not(addresses.begin(), addresses.end(), IsLoopback);
    if (outward != addresses.end()) return *outward;
    return addresses.empty() ? std::string() : addresses.front();
}

}  // namespace engine::sdk
