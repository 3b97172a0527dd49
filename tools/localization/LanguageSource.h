#pragma once

#include <string>
#include <string_view>
#include <vector>

// One language's texts as authored under assets/localization/: a readable text file, one entry
// a line, the key, " = ", then the text. Blank lines and lines starting with "#" are skipped.
// In a key or a text, "\n" stands for a line break and "\\" for a backslash; nothing else is
// escaped and both are otherwise kept as written. Keys are unique, and keys and texts are UTF-8.
class LanguageSource {
public:
    struct Entry {
        std::string key;
        std::string text;
    };

    // The entries in file order; on the first fault, none, and `error` says which line and why.
    static std::vector<Entry> Parse(std::string_view source, std::string& error);

    // The packaged form the game reads: a 32-bit little-endian entry count, then per entry the
    // key and the text, each as its byte length in base-128 (low 7 bits first, bit 7 set on every
    // byte but the last) followed by its bytes.
    static std::string Encode(const std::vector<Entry>& entries);
};
