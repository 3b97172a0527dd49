#pragma once

#include "engine/platform/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Plain records as JSON, by public member name, in declaration order.
//
//   struct WaveData { std::string name; int kills = 0; std::vector<Spawn> spawns; };
//   ENGINE_JSON_RECORD(WaveData, name, kills, spawns)
//
// Place the macro after the struct, in the struct's namespace, listing the members in their
// declaration order; keep it in a header of its own that only the record's readers and writers
// include. Members may be int, std::int64_t, float, bool, std::string, other records and
// std::vector of any of these. A type of another shape (an enum) gets its own JsonWrite and
// JsonRead overloads in its namespace.
//
// Writing: every listed member, in the listed order. Floats are written in their shortest exact
// form; NaN and infinities (which JSON cannot hold) are written as 0.
// Reading: a member missing from the text keeps the target's value, an unknown one is ignored, a
// member of the wrong kind (or a number out of the member's range) is an error.
#define ENGINE_JSON_RECORD(Type, ...)                                                              \
    [[maybe_unused]] inline void JsonWrite(::engine::Json::Value& json, const Type& record) {      \
        json = ::engine::Json::Value::MakeObject();                                                \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__)                                \
    }                                                                                              \
    [[maybe_unused]] inline void JsonWriteText(::engine::Json::Writer& writer,                     \
                                               const Type& record) {                               \
        writer.BeginObject();                                                                      \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_TEXT_MEMBER, __VA_ARGS__)                           \
        writer.EndObject();                                                                        \
    }                                                                                              \
    [[maybe_unused]] inline void JsonRead(const ::engine::Json::Value& json, Type& record,         \
                         ::engine::Json::detail::Reading& reading) {                               \
        ::engine::Json::detail::RequireObject(json);                                               \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_MEMBER, __VA_ARGS__)                                 \
    }

#define ENGINE_JSON_WRITE_MEMBER(member) \
    ::engine::Json::detail::Write(::engine::Json::detail::NewMember(json, #member), record.member);
#define ENGINE_JSON_WRITE_TEXT_MEMBER(member) \
    writer.PlainKey(#member);                 \
    ::engine::Json::detail::WriteText(writer, record.member);
#define ENGINE_JSON_READ_MEMBER(member) ::engine::Json::detail::ReadMember(json, #member, record.member, reading);

// Applies macro(x) to each argument (up to 256 of them).
#define ENGINE_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND4(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__

namespace engine::Json {

// A text that does not fit the record it is read into; what() names the member.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// How a read treats a member that does not fit: strictly (the read fails, naming the member), or
// recovering (the member keeps the target's value and is noted, by its path, in `dropped`).
class Reading {
public:
    explicit Reading(std::vector<std::string>* dropped = nullptr) : m_dropped(dropped) {}

    bool recovering() const { return m_dropped != nullptr; }
    void Drop(const std::string& reason) { m_dropped->push_back(m_path + ": " + reason); }

    // The member or element being read, for as long as it lives.
    class Step {
    public:
        Step(Reading& reading, std::string_view name) : m_reading(reading), m_length(reading.m_path.size()) {
            if (!reading.m_path.empty() && name.front() != '[') reading.m_path += '.';
            reading.m_path += name;
        }
        ~Step() { m_reading.m_path.resize(m_length); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Reading& m_reading;
        std::size_t m_length;
    };

private:
    std::vector<std::string>* m_dropped;
    std::string m_path;
};

inline void RequireObject(const Value& json) {
    if (!json.isObject()) {
        throw Error("expected an object");
    }
}

// Reads any JSON number as a float; refuses other kinds and numbers that would round to infinity.
inline bool NumberToFloat(const Value& json, float& out) {
    if (!json.isNumber()) {
        return false;
    }
    // Halfway between the largest float and 2^128: from here on, rounding gives infinity.
    constexpr double kFirstOverflow = 0x1.ffffffp127;
    const double value = json.asDouble();
    if (!(std::fabs(value) < kFirstOverflow)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

template <class Integer>
bool NumberToInteger(const Value& json, Integer& out) {
    using Limits = std::numeric_limits<Integer>;
    if (json.kind() == Value::Kind::Unsigned) {
        const auto value = json.asUnsigned();
        if (value > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Integer>(value);
        return true;
    }
    if (json.kind() == Value::Kind::Integer) {
        const auto value = json.asInteger();
        if (value < Limits::min() || value > Limits::max()) {
            return false;
        }
        out = static_cast<Integer>(value);
        return true;
    }
    return false;
}

inline Value& NewMember(Value& object, const char* name) { return object.members().emplace_back(name, Value()).second; }

inline void Write(Value& json, int value) { json = value; }
inline void Write(Value& json, std::int64_t value) { json = value; }
inline void Write(Value& json, bool value) { json = value; }
inline void Write(Value& json, float value) { json = ShortestDouble(value); }
inline void Write(Value& json, const std::string& value) { json = value; }

template <class Record>
void Write(Value& json, const Record& value) {
    JsonWrite(json, value);
}

template <class T>
void Write(Value& json, const std::vector<T>& values) {
    json = Value::MakeArray();
    for (const T& value : values) {
        Write(json.Append(Value()), value);
    }
}

// The same text as Write, written straight from the members; a type with only a JsonWrite of its
// own (an enum) is written through its Value.
inline void WriteText(Writer& writer, int value) { writer.Integer(value); }
inline void WriteText(Writer& writer, std::int64_t value) { writer.Integer(value); }
inline void WriteText(Writer& writer, bool value) { writer.Bool(value); }
inline void WriteText(Writer& writer, float value) { writer.Double(ShortestDouble(value)); }
inline void WriteText(Writer& writer, const std::string& value) { writer.String(value); }

template <class Record>
void WriteText(Writer& writer, const Record& value) {
    if constexpr (requires { JsonWriteText(writer, value); }) {
        JsonWriteText(writer, value);
    } else {
        Value json;
        JsonWrite(json, value);
        writer.Write(json);
    }
}

template <class T>
void WriteText(Writer& writer, const std::vector<T>& values) {
    writer.BeginArray();
    for (const T& value : values) {
        WriteText(writer, value);
    }
    writer.EndArray();
}

inline void Read(const Value& json, int& out, Reading&) {
    if (!NumberToInteger(json, out)) {
        throw Error("expected an int");
    }
}

inline void Read(const Value& json, std::int64_t& out, Reading&) {
    if (!NumberToInteger(json, out)) {
        throw Error("expected a 64-bit int");
    }
}

inline void Read(const Value& json, bool& out, Reading&) {
    if (!json.isBool()) {
        throw Error("expected true or false");
    }
    out = json.asBool();
}

inline void Read(const Value& json, float& out, Reading&) {
    if (!NumberToFloat(json, out)) {
        throw Error("expected a float");
    }
}

inline void Read(const Value& json, std::string& out, Reading&) {
    if (!json.isString()) {
        throw Error("expected a string");
    }
    out = json.asString();
}

template <class Record>
void Read(const Value& json, Record& out, Reading& reading) {
    JsonRead(json, out, reading);
}

template <class T>
void Read(const Value& json, std::vector<T>& out, Reading& reading) {
    if (!json.isArray()) {
        throw Error("expected an array");
    }
    const Array& items = json.items();
    std::vector<T> values;
    values.reserve(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Appended rather than "[" + ...: gcc 12's optimiser sees a bogus overlap in that form.
        std::string step = "[";
        step += std::to_string(index);
        step += ']';
        const Reading::Step inside(reading, step);
        try {
            Read(items[index], values.emplace_back(), reading);
        } catch (const Error& error) {
            if (!reading.recovering()) {
                throw Error(step + ": " + error.what());
            }
            // The element keeps its place, so that indices (a level's entry) stay as stored.
            values.back() = T{};
            reading.Drop(error.what());
        }
    }
    out = std::move(values);
}

template <class T>
void ReadMember(const Value& json, const char* name, T& out, Reading& reading) {
    const Value* found = json.Find(name);
    if (found == nullptr) {
        return;
    }
    const Reading::Step inside(reading, name);
    try {
        Read(*found, out, reading);
    } catch (const Error& error) {
        if (!reading.recovering()) {
            throw Error(std::string(name) + ": " + error.what());
        }
        reading.Drop(error.what());
    }
}

template <class T>
bool ReadValue(const Value& json, T& target, Reading& reading, std::string* error) {
    T copy = target;
    try {
        Read(json, copy, reading);
    } catch (const Error& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
        return false;
    }
    target = std::move(copy);
    return true;
}

template <class T>
bool ReadText(std::string_view text, T& target, Reading& reading, std::string* error) {
    const std::optional<Value> json = Parse(text, error);
    return json && ReadValue(*json, target, reading, error);
}

}  // namespace detail

template <class T>
Value ToValue(const T& record) {
    Value json;
    detail::Write(json, record);
    return json;
}

// The record as compact JSON text. Text members that are not valid UTF-8 have the invalid bytes
// replaced by U+FFFD.
template <class T>
std::string ToJson(const T& record) {
    std::string text;
    {
        Writer writer(text);
        detail::WriteText(writer, record);
    }
    return text;
}

// Reads `text` into `target`, member by member (missing members keep their values). On refused
// text (see Parse) or a member of the wrong kind, returns false, leaves `target` unchanged and,
// when `error` is given, says what was wrong there.
template <class T>
bool FromJsonOverwrite(std::string_view text, T& target, std::string* error = nullptr) {
    detail::Reading strict;
    return detail::ReadText(text, target, strict, error);
}

// FromJsonOverwrite of a value already parsed.
template <class T>
bool FromValueOverwrite(const Value& json, T& target, std::string* error = nullptr) {
    detail::Reading strict;
    return detail::ReadValue(json, target, strict, error);
}

// Like FromJsonOverwrite, but a member (or list element) of the wrong kind or out of range keeps
// the target's value and is named, one line each, in `dropped` ("waveData[3].score: expected an
// int"); every other member is read. Fails only on refused text or a text that is not of the
// record's shape at its top.
template <class T>
bool FromJsonRecovering(std::string_view text, T& target, std::vector<std::string>& dropped,
                        std::string* error = nullptr) {
    std::vector<std::string> noted;
    detail::Reading recovering(&noted);
    if (!detail::ReadText(text, target, recovering, error)) {
        return false;
    }
    dropped = std::move(noted);
    return true;
}

}  // namespace engine::Json
