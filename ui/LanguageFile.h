#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// The packaged language file's reader. The file holds a signed 32-bit little-endian entry count,
// then per entry a key and a text, each a byte length in base-128 (low 7 bits first, bit 7 set on
// every byte but the last, at most 5 bytes, read as a signed 32-bit value) followed by that many
// bytes of UTF-8. A count of 0 or below is an empty file; bytes after the last entry are ignored.
class LanguageFile {
public:
    // Looked up by any text (a std::string_view too) without making a key of it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    // Adds the file's pairs to `table` in file order. False at the first fault (the file ends
    // inside an entry, a length prefix is longer than 5 bytes or negative, or a key is already in
    // the table); the pairs read before it stay. Every length is checked against the bytes left
    // before anything is taken, so a file cannot make the reader run past its end or reserve more
    // than it holds.
    static bool Read(std::string_view bytes, Table& table);
};
