// The remote configuration's "gifts" value, as the hub reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "services/ConfigurationService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Tolvane::ConfigurationService config;
    config.SetValue("gifts", std::string(reinterpret_cast<const char*>(data), size));
    (void)config.Gifts();
    return 0;
}
