/*
 * Asks the system resolver for a host's IPv4 and IPv6 addresses and turns each into text.
 * HostName's result can go straight to Resolve: it is empty on failure, and Resolve then gives an
 * empty list without asking the resolver.
 */
#include "engine/platform/HostAddresses.h"

#include <algorithm>
#include <array>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

namespace {

// The text form of one resolved entry; false for families other than IPv4 and IPv6.
bool ToAddress(const addrinfo& entry, HostAddresses::Address& out) {
    // INET6_ADDRSTRLEN covers the longest IPv6 text with its ending zero, so the shorter IPv4 text
    // fits as well.
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (entry.ai_family == AF_INET) {
        const auto* ip4 = reinterpret_cast<const sockaddr_in*>(entry.ai_addr);
        if (!inet_ntop(AF_INET, &ip4->sin_addr, text.data(), text.size())) return false;
        out = {HostAddresses::Family::IPv4, text.data()};
        return true;
    }
    if (entry.ai_family == AF_INET6) {
        const auto* ip6 = reinterpret_cast<const sockaddr_in6*>(entry.ai_addr);
        if (!inet_ntop(AF_INET6, &ip6->sin6_addr, text.data(), text.size())) return false;
        out = {HostAddresses::Family::IPv6, text.data()};
        return true;
    }
    return false;
}

}  // namespace

std::string HostAddresses::HostName() {
    std::array<char, 256> name{};
    // One byte less than the array is offered, so the last one stays zero and ends the text even
    // if a long name is cut off.
    if (gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

std::vector<HostAddresses::Address> HostAddresses::Resolve(const std::string& host) {
    std::vector<Address> found;
    if (host.empty()) return found;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type, or every address comes back once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // A failed lookup leaves no list to free, so this return skips freeaddrinfo.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return found;
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        Address address;
        if (!ToAddress(*entry, address)) continue;
        const bool seen = std::any_of(found.begin(), found.end(), [&](const Address& a) {
            return a.family == address.family && a.text == address.text;
        });
        if (!seen) found.push_back(std::move(address));
    }
    freeaddrinfo(list);
    return found;
}

}  // namespace engine
