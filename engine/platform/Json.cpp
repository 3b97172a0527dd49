#include "engine/platform/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace engine::Json {
namespace {

using Library = nlohmann::ordered_json;

// Builds our values from the library's event parser, which keeps no recursion of its own, so
// that the depth bound is checked before a container is opened and nothing deep is ever built.
class Builder {
public:
    using number_integer_t = Library::number_integer_t;
    using number_unsigned_t = Library::number_unsigned_t;
    using number_float_t = Library::number_float_t;
    using string_t = Library::string_t;
    using binary_t = Library::binary_t;

    bool null() { return Put(Value()); }
    bool boolean(bool value) { return Put(Value(value)); }
    bool number_integer(number_integer_t value) { return Put(Value(std::int64_t{value})); }
    bool number_unsigned(number_unsigned_t value) { return Put(Value(std::uint64_t{value})); }
    bool number_float(number_float_t value, const string_t&) { return Put(Value(double{value})); }
    bool string(string_t& value) { return Put(Value(std::move(value))); }
    bool binary(binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool key(string_t& key) {
        Frame& frame = m_stack.back();
        if (!frame.keys.insert(key).second) {
            return Fail("duplicate key \"" + key + "\"");
        }
        frame.key = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) {
        // The library's text starts with its own tag ("[json.exception.parse_error.101] ").
        std::string what = failure.what();
        const auto tagEnd = what.find("] ");
        if (tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
        return Fail("malformed JSON at byte " + std::to_string(position) + ": " + what);
    }

    std::optional<Value> Take() { return std::move(m_root); }
    const std::string& error() const { return m_error; }

private:
    struct Frame {
        bool isObject = false;
        Array items;
        Object members;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    bool Open(bool isObject) {
        if (m_stack.size() >= kMaxDepth) {
            return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        m_stack.emplace_back().isObject = isObject;
        return true;
    }

    bool Close() {
        Frame frame = std::move(m_stack.back());
        m_stack.pop_back();
        return Put(frame.isObject ? Value(std::move(frame.members)) : Value(std::move(frame.items)));
    }

    bool Put(Value value) {
        if (m_stack.empty()) {
            m_root = std::move(value);
        } else if (Frame& frame = m_stack.back(); frame.isObject) {
            frame.members.emplace_back(std::move(frame.key), std::move(value));
        } else {
            frame.items.push_back(std::move(value));
        }
        return true;
    }

    bool Fail(std::string error) {
        m_error = std::move(error);
        return false;
    }

    std::vector<Frame> m_stack;
    std::optional<Value> m_root;
    std::string m_error;
};

// The writer puts its bytes through a pointer into room made beforehand at the end of the string
// (see Writer::MakeRoom): a string's own appends, one a run, a key or an escape, cost more than
// the bytes themselves.

// A byte JSON escapes; at most six bytes.
char* PutEscape(char* to, unsigned char byte) {
    *to++ = '\\';
    switch (byte) {
        case '\b': *to++ = 'b'; return to;
        case '\t': *to++ = 't'; return to;
        case '\n': *to++ = 'n'; return to;
        case '\f': *to++ = 'f'; return to;
        case '\r': *to++ = 'r'; return to;
        case '"': *to++ = '"'; return to;
        case '\\': *to++ = '\\'; return to;
        default: {
            constexpr const char* kHex = "0123456789abcdef";
            const char escape[] = {'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            std::memcpy(to, escape, sizeof escape);
            return to + sizeof escape;
        }
    }
}

// A character of more than one byte: how many continuation bytes follow its first byte, and the
// range the first of them must lie in (which refuses overlong forms, surrogates and code points
// past U+10FFFF). No continuations: the byte cannot start a character.
struct Lead {
    int continuations = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
    if (byte == 0xE0) return {2, 0xA0, 0xBF};
    if (byte == 0xED) return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
    if (byte == 0xF0) return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
    if (byte == 0xF4) return {3, 0x80, 0x8F};
    return {};
}

const char* PutReplacement(char*& to, const char* next) {
    std::memcpy(to, "\xEF\xBF\xBD", 3);
    to += 3;
    return next;
}

// The character starting at `at` is copied when it is well-formed; otherwise its longest
// well-formed beginning (at least its first byte) becomes one U+FFFD, and the text goes on after
// it, as the files have always been written. At most four bytes; returns where the text goes on.
const char* PutCharacter(char*& to, const char* at, const char* end) {
    const Lead lead = LeadOf(static_cast<unsigned char>(*at));
    const char* next = at + 1;
    if (lead.continuations == 0) return PutReplacement(to, next);
    for (int index = 0; index < lead.continuations; ++index, ++next) {
        const unsigned char low = index == 0 ? lead.low : 0x80;
        const unsigned char high = index == 0 ? lead.high : 0xBF;
        if (next == end || static_cast<unsigned char>(*next) < low || static_cast<unsigned char>(*next) > high) {
            return PutReplacement(to, next);
        }
    }
    std::memcpy(to, at, static_cast<std::size_t>(next - at));
    to += next - at;
    return next;
}

// What a string's byte needs when written: nothing, an escape, or decoding as the start of a
// character of more than one byte.
enum class ByteKind : std::uint8_t { Plain, Escaped, Multibyte };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        kinds[byte] = byte >= 0x80 ? ByteKind::Multibyte
                      : byte < 0x20 || byte == '"' || byte == '\\' ? ByteKind::Escaped
                                                                     : ByteKind::Plain;
    }
    return kinds;
}();

// The byte at `at`, which is not plain; returns where the text goes on.
inline const char* PutSpecial(char*& to, const char* at, const char* end) {
    if (*at == '"' || *at == '\\') {  // by far the most common, in a text holding JSON
        to[0] = '\\';
        to[1] = *at;
        to += 2;
        return at + 1;
    }
    if (kByteKinds[static_cast<unsigned char>(*at)] == ByteKind::Escaped) {
        to = PutEscape(to, static_cast<unsigned char>(*at));
        return at + 1;
    }
    return PutCharacter(to, at, end);
}

// How many of the eight bytes at `at` come before the first that is not plain, found in one word
// for all eight. Each test below can also mark bytes after a byte it rightly marks (a borrow runs
// on into the next byte), never before one, so the lowest mark is exact.
static_assert(std::endian::native == std::endian::little, "the first byte in memory is the word's lowest");
std::size_t PlainBytes(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const auto zeroBytes = [](std::uint64_t x) { return (x - kOnes) & ~x; };
    const std::uint64_t marks = (((word - kOnes * 0x20) & ~word) | zeroBytes(word ^ (kOnes * '"')) |
                                 zeroBytes(word ^ (kOnes * '\\')) | word) &
                                kHighs;
    return marks == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace

double Value::asDouble() const {
    switch (kind()) {
        case Kind::Integer: return static_cast<double>(asInteger());
        case Kind::Unsigned: return static_cast<double>(asUnsigned());
        default: return std::get<double>(m_data);
    }
}

const Value* Value::Find(std::string_view key) const {
    if (!isObject()) return nullptr;
    const Object& object = members();
    const auto found = std::find_if(object.begin(), object.end(), [key](const Member& member) { return member.first == key; });
    return found == object.end() ? nullptr : &found->second;
}

Value& Value::operator[](std::string_view key) {
    Object& object = std::get<Object>(m_data);
    const auto found = std::find_if(object.begin(), object.end(), [key](const Member& member) { return member.first == key; });
    if (found != object.end()) return found->second;
    return object.emplace_back(std::string(key), Value()).second;
}

Value& Value::Append(Value value) { return std::get<Array>(m_data).emplace_back(std::move(value)); }

std::optional<Value> Parse(std::string_view text, std::string* error) {
    const auto refuse = [error](std::string reason) -> std::optional<Value> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) {
        return refuse("larger than " + std::to_string(kMaxBytes) + " bytes");
    }
    Builder builder;
    if (!Library::sax_parse(text.begin(), text.end(), &builder)) {
        return refuse(builder.error().empty() ? "malformed JSON" : builder.error());
    }
    return builder.Take();
}

double ShortestDouble(float value) {
    // A whole number below 2^24 is its own shortest text: any other text that short is another
    // whole number, and each of those is a float of its own. Most of a record's floats are.
    if (std::fabs(value) < 0x1p24f && std::trunc(value) == value) {
        return value;
    }
    if (!std::isfinite(value)) {
        return 0.0;
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value)
               ? shortest
               : static_cast<double>(value);
}

Writer::Writer(std::string& out, int indent) : m_out(out), m_indent(indent) {
    m_to = m_out.data() + m_out.size();
    m_limit = m_to;
}

Writer::~Writer() { m_out.resize(static_cast<std::size_t>(m_to - m_out.data())); }

void Writer::Null() {
    Item();
    Put("null");
}

void Writer::Bool(bool value) {
    Item();
    Put(value ? "true" : "false");
}

void Writer::Integer(std::int64_t value) {
    Item();
    MakeRoom(kNumberRoom);
    m_to = std::to_chars(m_to, m_limit, value).ptr;
}

void Writer::Unsigned(std::uint64_t value) {
    Item();
    MakeRoom(kNumberRoom);
    m_to = std::to_chars(m_to, m_limit, value).ptr;
}

void Writer::Double(double value) {
    Item();
    if (!std::isfinite(value)) {
        Put("null");
        return;
    }
    // The library's own digits (Grisu2, not always the shortest form) and its layout of them
    // ("1.0", "1e-07", "-0.0"), so that what was written before reads the same.
    MakeRoom(kNumberRoom);
    m_to = nlohmann::detail::to_chars(m_to, m_to + kNumberRoom, value);
}

void Writer::String(std::string_view value) {
    Item();
    Put('"');
    PutEscaped(value);
    Put('"');
}

void Writer::BeginObject() { Open('{'); }

void Writer::Key(std::string_view key) {
    Item();
    Put('"');
    PutEscaped(key);
    EndKey();
}

void Writer::PlainKey(std::string_view key) {
    Item();
    MakeRoom(key.size() + 1);
    *m_to++ = '"';
    std::memcpy(m_to, key.data(), key.size());
    m_to += key.size();
    EndKey();
}

void Writer::EndObject() { Close('}'); }
void Writer::BeginArray() { Open('['); }
void Writer::EndArray() { Close(']'); }

void Writer::Write(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null: Null(); return;
        case Value::Kind::Boolean: Bool(value.asBool()); return;
        case Value::Kind::Integer: Integer(value.asInteger()); return;
        case Value::Kind::Unsigned: Unsigned(value.asUnsigned()); return;
        case Value::Kind::Float: Double(value.asDouble()); return;
        case Value::Kind::String: String(value.asString()); return;
        case Value::Kind::Array:
            BeginArray();
            for (const Value& item : value.items()) Write(item);
            EndArray();
            return;
        case Value::Kind::Object:
            BeginObject();
            for (const auto& [key, member] : value.members()) {
                Key(key);
                Write(member);
            }
            EndObject();
            return;
    }
}

void Writer::EndKey() {
    MakeRoom(3);
    *m_to++ = '"';
    *m_to++ = ':';
    if (m_indent >= 0) *m_to++ = ' ';
    m_afterKey = true;
}

void Writer::Item() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_depth == 0) return;
    if (!m_first) Put(',');
    m_first = false;
    if (m_indent >= 0) NewLine(m_depth);
}

void Writer::Open(char bracket) {
    Item();
    Put(bracket);
    ++m_depth;
    m_first = true;
}

// An empty container stays on one line: "{}", "[]".
void Writer::Close(char bracket) {
    --m_depth;
    if (!m_first && m_indent >= 0) NewLine(m_depth);
    Put(bracket);
    m_first = false;
}

void Writer::NewLine(int depth) {
    const std::size_t spaces = static_cast<std::size_t>(depth) * static_cast<std::size_t>(m_indent);
    MakeRoom(spaces + 1);
    *m_to++ = '\n';
    std::memset(m_to, ' ', spaces);
    m_to += spaces;
}

void Writer::Put(char byte) {
    MakeRoom(1);
    *m_to++ = byte;
}

void Writer::Put(std::string_view bytes) {
    MakeRoom(bytes.size());
    std::memcpy(m_to, bytes.data(), bytes.size());
    m_to += bytes.size();
}

void Writer::PutEscaped(std::string_view text) {
    // One step copies eight bytes at once, of which up to seven stay, and then an escape (six
    // bytes at most) or a character (four).
    constexpr std::size_t kStep = 16;
    const char* at = text.data();
    const char* const end = at + text.size();
    // Room for the text as it is; more is made when escapes take it up.
    MakeRoom(text.size() + kStep);
    // Kept in a local: a store through a char pointer could change the member, as far as the
    // compiler knows.
    char* to = m_to;
    while (at != end) {
        if (static_cast<std::size_t>(m_limit - to) < kStep) {
            m_to = to;
            MakeRoom(kStep);
            to = m_to;
        }
        if (end - at >= 8) {
            std::memcpy(to, at, 8);
            const std::size_t plain = PlainBytes(at);
            to += plain;
            at += plain;
            if (plain == 8) continue;
        } else if (kByteKinds[static_cast<unsigned char>(*at)] == ByteKind::Plain) {
            *to++ = *at++;
            continue;
        }
        at = PutSpecial(to, at, end);
    }
    m_to = to;
}

void Writer::Grow(std::size_t bytes) {
    const std::size_t written = static_cast<std::size_t>(m_to - m_out.data());
    // Doubles the string, as its own appends would, so that a long text is moved a few times only.
    m_out.resize(std::max({written + bytes, 2 * m_out.size(), std::size_t{256}}));
    m_to = m_out.data() + written;
    m_limit = m_out.data() + m_out.size();
}

std::string Write(const Value& value, int indent) {
    std::string text;
    Writer(text, indent).Write(value);  // the writer is gone at the end of the statement
    return text;
}

}  // namespace engine::Json
