#include "services/PlayfabUser.h"

#include "engine/math/StableHash.h"

std::uint64_t PlayfabUser::ID() const {
    const auto hash = static_cast<std::int32_t>(engine::StableHash32(_id));
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(hash));
}
