#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// JSON values, and the one way the engine and the game read and write JSON text.
//
// Reading is bounded, because the texts come from outside (the data folder, packaged files,
// remote configuration): a document longer than kMaxBytes or nested deeper than kMaxDepth is
// refused before any value is built, and so is an object that holds one key twice.
//
// Plain records (structs) are read and written through ENGINE_JSON_RECORD in
// engine/platform/JsonRecord.h.
namespace engine::Json {

inline constexpr std::size_t kMaxBytes = std::size_t{4} << 20;  // 4 MiB
inline constexpr std::size_t kMaxDepth = 64;                     // arrays and objects inside each other

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>;  // in the text's (or insertion) order; keys are unique

// One JSON value. Numbers keep the kind the text gave them: a negative integer, a non-negative
// integer, or a number with a fraction or exponent.
class Value {
public:
    enum class Kind { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : m_data(value) {}
    Value(int value) : m_data(std::int64_t{value}) {}
    Value(std::int64_t value) : m_data(value) {}
    Value(std::uint64_t value) : m_data(value) {}
    Value(double value) : m_data(value) {}
    Value(std::string value) : m_data(std::move(value)) {}
    Value(std::string_view value) : m_data(std::string(value)) {}
    Value(const char* value) : m_data(std::string(value)) {}
    Value(Array values) : m_data(std::move(values)) {}
    Value(Object members) : m_data(std::move(members)) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // Each accessor requires its kind (std::bad_variant_access otherwise); asDouble takes any number.
    bool asBool() const { return std::get<bool>(m_data); }
    std::int64_t asInteger() const { return std::get<std::int64_t>(m_data); }
    std::uint64_t asUnsigned() const { return std::get<std::uint64_t>(m_data); }
    double asDouble() const;
    const std::string& asString() const { return std::get<std::string>(m_data); }
    const Array& items() const { return std::get<Array>(m_data); }
    Array& items() { return std::get<Array>(m_data); }
    const Object& members() const { return std::get<Object>(m_data); }
    // Keys must stay unique: append only keys the object does not hold.
    Object& members() { return std::get<Object>(m_data); }

    // Of an object: the member's value, or null when there is none (or this is no object).
    const Value* Find(std::string_view key) const;
    // Of an object: the member's value, appended as null when missing.
    Value& operator[](std::string_view key);
    // Of an array: appends and returns the new element.
    Value& Append(Value value);

    bool operator==(const Value&) const = default;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> m_data;
};

// Parses one document. On refused text returns nothing and, when `error` is given, says why
// ("malformed JSON at byte 12: ...", "nested deeper than 64 levels", "duplicate key \"x\"").
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

// The double whose shortest text is the float's shortest text (0.1f gives 0.1, not
// 0.100000001490116) when that double reads back as the same float, else the float's exact value;
// 0 for NaN and infinities, which JSON cannot hold.
double ShortestDouble(float value);

// Writes JSON text as it goes, appending to a string the caller owns, so that a document is
// written without building its Values first. Call it in document order: a value at the
// top or inside an array, a Key before each value of an object; the writer puts the separators
// and the indentation. The text is exactly what Write gives for the same values (and byte for byte
// what the files written before it hold): compact, or with `indent` spaces per level, each member
// and element on its own line, "key": value; strings that are not valid UTF-8 have each ill-formed
// part replaced by U+FFFD; non-finite doubles are written as null.
//
// Until the writer is destroyed, `out` holds room for the text beyond what was written; then it
// holds exactly its old content followed by the text.
class Writer {
public:
    // `indent` below 0 writes compactly.
    explicit Writer(std::string& out, int indent = -1);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Double(double value);
    void String(std::string_view value);
    void BeginObject();
    void Key(std::string_view key);
    // A key that needs no escape, as a member's name in code (letters, digits and '_'): the
    // same text as Key, without looking at each byte.
    void PlainKey(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();
    // The value and everything inside it.
    void Write(const Value& value);

private:
    static constexpr std::size_t kNumberRoom = 64;  // the longest number's text and more

    // Separates the value about to be written from the one before it in its container.
    void Item();
    void EndKey();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine(int depth);
    void Put(char byte);
    void Put(std::string_view bytes);
    void PutEscaped(std::string_view text);
    // At least `bytes` free from m_to on.
    void MakeRoom(std::size_t bytes) {
        if (static_cast<std::size_t>(m_limit - m_to) < bytes) Grow(bytes);
    }
    void Grow(std::size_t bytes);

    std::string& m_out;
    char* m_to = nullptr;     // where the next byte goes
    char* m_limit = nullptr;  // the end of `out`, where the room ends
    int m_indent;
    int m_depth = 0;
    bool m_first = true;     // nothing written yet in the innermost open container
    bool m_afterKey = false;  // a Key was written and waits for its value
};

// The value as text: compact, or with `indent` spaces per level (see Writer).
std::string Write(const Value& value, int indent = -1);

}  // namespace engine::Json
