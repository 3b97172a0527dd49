#pragma once

#include <cstdint>
#include <string>

namespace Tolvane {

// A signed-in user; a plain value once made.
class IUser {
public:
    virtual ~IUser() = default;
    virtual std::uint64_t ID() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string PlayerId() const = 0;
};

}  // namespace Tolvane
