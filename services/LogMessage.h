#pragma once

#include <cstdint>
#include <string>

namespace Tolvane {

// One log message as the log server numbers and sends it.
struct LogMessage {
    std::int32_t Id = 0;
    std::int32_t Type = 3;  // 0 error, 1 assert, 2 warning, 3 log, 4 exception
    std::string Message;
    std::string StackTrace;

    // {"Id":..,"Type":..,"Message":"..","StackTrace":".."}, members in that order.
    std::string ToJson() const;
};

}  // namespace Tolvane
