#pragma once

#include "services/IUser.h"

namespace Tolvane {

// The placeholder user of the do-nothing platform service.
class NullUser : public IUser {
public:
    std::uint64_t ID() const override { return 666; }
    std::string Name() const override { return "Snow Guest"; }
    std::string PlayerId() const override { return "12311"; }
};

}  // namespace Tolvane
