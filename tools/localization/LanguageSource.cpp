/*
 * Turns the readable "key = text" lines into entries and the entries into the packed bytes of a
 * language file. Parse goes line by line, checks the encoding, splits at the separator, undoes the
 * escapes and refuses repeated keys, stopping at the first bad line. Encode writes the number of
 * entries and then each key and text with its byte length in front.
 */
#include "tools/localization/LanguageSource.h"

#include <cstdint>
#include <set>

namespace {

constexpr std::string_view kSeparator = " = ";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            return false;
        }
        // The sequence is cut off by the end of the text; checking here keeps the loop below from
        // reading past it.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // many. The bytes C0 80 decode to 0, below 0x80, and are refused as overlong.
        constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool Unescape(std::string_view written, std::string& text) {
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] != '\\') {
            text += written[i];
            continue;
        }
        // A backslash at the very end has nothing to escape and fails.
        if (++i == written.size()) return false;
        if (written[i] == 'n') {
            text += '\n';
        } else if (written[i] == '\\') {
            text += '\\';
        } else {
            return false;
        }
    }
    return true;
}

// Writes seven bits a byte, lowest group first, with the top bit set while more follow: 300
// becomes AC 02. The do loop makes a length of 0 still take one byte.
void AppendLength(std::string& out, std::size_t length) {
    do {
        auto group = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        if (length != 0) group |= 0x80;
        out += static_cast<char>(group);
    } while (length != 0);
}

}  // namespace

std::vector<LanguageSource::Entry> LanguageSource::Parse(std::string_view source, std::string& error) {
    std::vector<Entry> entries;
    std::set<std::string, std::less<>> keys;
    int lineNumber = 0;
    while (!source.empty()) {
        ++lineNumber;
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // A failure drops the entries read so far. On success error is left untouched, so the
        // caller must pass it in empty to tell the two apart.
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::vector<Entry>();
        };
        if (!IsUtf8(line)) return fail("not UTF-8");
        // The first separator splits the line, so a text may contain another: "a = b = c" gives
        // the key "a" and the text "b = c".
        const std::size_t separator = line.find(kSeparator);
        if (separator == std::string_view::npos || separator == 0) return fail("not a key, \" = \" and a text");
        Entry entry;
        if (!Unescape(line.substr(0, separator), entry.key) ||
            !Unescape(line.substr(separator + kSeparator.size()), entry.text)) {
            return fail("a backslash that is not \\n or \\\\");
        }
        if (!keys.insert(entry.key).second) return fail("the key \"" + entry.key + "\" is already given");
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string LanguageSource::Encode(const std::vector<Entry>& entries) {
    std::string out;
    const auto count = static_cast<std::uint32_t>(entries.size());
    // The count takes four bytes, lowest first, whatever the machine's byte order: 258 entries
    // give 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((count >> shift) & 0xFF);
    for (const Entry& entry : entries) {
        AppendLength(out, entry.key.size());
        out += entry.key;
        AppendLength(out, entry.text.size());
        out += entry.text;
    }
    return out;
}
