/*
 * Resolves the host's own name and takes the first IPv4 entry, in the order the resolver gave
 * them.
 */
#include "utility/NetUtils.h"

namespace Tolvane::Ostrum {

std::string NetUtils::GetLocalIp4Address() {
    return FirstIp4Address(engine::HostAddresses::Resolve(engine::HostAddresses::HostName()));
}

std::string NetUtils::FirstIp4Address(const std::vector<engine::HostAddresses::Address>& addresses) {
    for (const auto& address : addresses) {
        if (address.family == engine::HostAddresses::Family::IPv4) return address.text;
    }
    // Reached for an empty list and for one holding only other families.
    return {};
}

}  // namespace Tolvane::Ostrum
