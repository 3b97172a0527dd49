/*
 * Decodes the packed language file into a table of keys and texts. A small reader keeps a view of
 * the bytes not yet used and shortens it with each value taken, so values must be read in file
 * order. A value that can't be read comes back empty, and Read stops there and returns false.
 */
#include "ui/LanguageFile.h"

#include <cstdint>
#include <optional>

namespace {

constexpr int kMaxPrefixBytes = 5;

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_left(bytes) {}

    std::optional<std::int32_t> Int32() {
        if (m_left.size() < 4) return std::nullopt;
        std::uint32_t value = 0;
        // The cast to unsigned char stops bytes of 0x80 and above from being sign-extended. Bytes
        // 2C 01 00 00 give 44 + 256 = 300.
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(m_left[i])} << (8 * i);
        m_left.remove_prefix(4);
        return static_cast<std::int32_t>(value);
    }

    // The fifth byte adds only its low 4 bits: the length is a 32-bit value.
    std::optional<std::int32_t> Length() {
        std::uint32_t value = 0;
        for (int i = 0; i < kMaxPrefixBytes; ++i) {
            if (m_left.empty()) return std::nullopt;
            const auto byte = static_cast<unsigned char>(m_left.front());
            m_left.remove_prefix(1);
            // Each byte adds 7 bits, lowest group first: AC 02 gives 44 + (2 << 7) = 300.
            value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) return static_cast<std::int32_t>(value);
        }
        return std::nullopt;
    }

    std::optional<std::string> String() {
        const std::optional<std::int32_t> length = Length();
        // A length of 0 passes and yields an empty string.
        if (!length || *length < 0 || static_cast<std::size_t>(*length) > m_left.size()) return std::nullopt;
        std::string text(m_left.substr(0, static_cast<std::size_t>(*length)));
        m_left.remove_prefix(static_cast<std::size_t>(*length));
        return text;
    }

private:
    std::string_view m_left;
};

}  // namespace

bool LanguageFile::Read(std::string_view bytes, Table& table) {
    ByteReader reader(bytes);
    const std::optional<std::int32_t> count = reader.Int32();
    if (!count) return false;
    for (std::int32_t i = 0; i < *count; ++i) {
        std::optional<std::string> key = reader.String();
        if (!key) return false;
        std::optional<std::string> text = reader.String();
        if (!text) return false;
        // emplace leaves an existing key's text untouched, so the first text stays when a
        // duplicate ends the read.
        if (!table.emplace(std::move(*key), std::move(*text)).second) return false;
    }
    return true;
}
