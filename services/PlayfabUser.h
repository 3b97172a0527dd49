#pragma once

#include <string>

#include "services/IUser.h"

// A game-backend player. Id and name derive from the backend player id alone, so every device
// computes the same ones for the same player: that is how leaderboard rows find the local player.
class PlayfabUser : public Tolvane::IUser {
public:
    PlayfabUser(std::string playerId, std::string name) : _id(std::move(playerId)), _name(std::move(name)) {}

    // The player id's stable 32-bit hash read as signed and sign-extended: a negative hash gives
    // an id whose upper 32 bits are all ones.
    std::uint64_t ID() const override;
    std::string Name() const override { return _name; }
    std::string PlayerId() const override { return _id; }

private:
    std::string _id;
    std::string _name;
};
