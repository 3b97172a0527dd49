#include "services/NameGenerator.h"

#include "engine/math/StableHash.h"
#include "utility/CrossPlatformRandom.h"

const std::array<std::string_view, 37> NameGenerator::s_namePart1{
    "Awesome", "Fearsome",  "Red",    "Magnificent", "Epic",    "Legendary", "Lovable", "Dominant",
    "Vigorous", "Dynamic",  "Fantastic", "Frozen",   "Frosty",  "Crazy",     "Exotic",  "Adorable",
    "Dear",     "Clever",   "Smart",  "Sharp",       "Slick",   "Wise",      "Frosty",  "Arctic",
    "Cool",     "Calm",     "Big",    "Funny",       "Good",    "Loyal",     "Tough",   "Snowy",
    "Wintery",  "Happy",    "Super",  "Divine",      "Amazing"};

const std::array<std::string_view, 35> NameGenerator::s_namePart2{
    "Glove",  "Paw",     "Fighter", "Spirit",  "Mitten", "Gauntlet", "Minion",  "Champion", "Disruptor",
    "Warrior", "Lopkin", "Rival",   "Wildcat", "Strike", "Kid",      "Heart",   "Thrower",  "Nemesis",
    "Enemy",  "Bandit",  "Agent",   "Elf",     "Rascal", "Villain",  "Brat",    "Fiend",    "Gnome",
    "Snow",   "Snowball", "Santa",  "Dino",    "Bear",   "Tiger",    "Lion",    "Alien"};

std::string NameGenerator::GetDevicePlayerName(const std::string& id) {
    // The seed is the same hash that makes the backend user's 64-bit id, so a name and an id
    // always belong together.
    return GetPlayerName(static_cast<std::int32_t>(engine::StableHash32(id)));
}

std::string NameGenerator::GetPlayerName(std::int32_t seed) {
    Tolvane::CrossPlatformRandom random(seed);
    // Three steps, in this order: the names of every stored player depend on it.
    const std::string_view adjective = s_namePart1[random.Next(0, static_cast<int>(s_namePart1.size()))];
    const std::string_view noun = s_namePart2[random.Next(0, static_cast<int>(s_namePart2.size()))];
    const int number = random.Next(1000, 9999);
    return std::string(adjective) + " " + std::string(noun) + " " + std::to_string(number);
}
