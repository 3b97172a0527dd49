#pragma once

#include <string>
#include <vector>

#include "engine/platform/HostAddresses.h"

namespace Tolvane::Ostrum {

// The device's own address, for the debug servers to announce.
class NetUtils {
public:
    // The first IPv4 address (dotted decimal) that the device's host name resolves to; empty
    // when there is none. Blocks on the name service.
    static std::string GetLocalIp4Address();
    // The first IPv4 entry of `addresses`; empty when there is none.
    static std::string FirstIp4Address(const std::vector<engine::HostAddresses::Address>& addresses);
};

}  // namespace Tolvane::Ostrum
