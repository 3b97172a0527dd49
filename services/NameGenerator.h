#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Readable display names for backend players: the same player id gives the same name on every
// device, in every run, for everyone who sees it. Calls are independent of each other.
class NameGenerator {
public:
    // "<adjective> <noun> <number>", the number 1000 to 9998.
    static std::string GetDevicePlayerName(const std::string& id);
    // The name that a generator seeded with `seed` draws.
    static std::string GetPlayerName(std::int32_t seed);

    // "Frosty" stands twice, so it is drawn twice as often.
    static const std::array<std::string_view, 37> s_namePart1;
    static const std::array<std::string_view, 35> s_namePart2;
};
