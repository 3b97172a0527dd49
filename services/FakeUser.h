#pragma once

#include "services/IUser.h"

namespace Tolvane {

// A user whose values its creator sets (the fake leaderboard's rows).
class FakeUser : public IUser {
public:
    std::uint64_t ID() const override { return id; }
    std::string Name() const override { return name; }
    std::string PlayerId() const override { return playerId; }

    std::uint64_t id = 0;
    std::string name;
    std::string playerId;
};

}  // namespace Tolvane
