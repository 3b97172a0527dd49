#pragma once

#include <string>

// The game's localised texts by key. The language table comes with the language files; until it
// is loaded every key reads as itself, which is also the answer for a key the table lacks.
class Localization {
public:
    static std::string Get(const std::string& key);
};
