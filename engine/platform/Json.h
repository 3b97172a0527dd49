#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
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
// declaration order. Members may be int, std::int64_t, float, bool, std::string, other records
// and std::vector of any of these.
//
// Writing: every listed member, in the listed order. Floats are written in their shortest exact
// form; NaN and infinities (which JSON cannot hold) are written as 0.
// Reading: a member missing from the text keeps the target's value, an unknown one is ignored, a
// member of the wrong type (or a number out of the member's range) is an error.
#define ENGINE_JSON_RECORD(Type, ...)                                                         \
    inline void to_json(nlohmann::ordered_json& json, const Type& record) {                   \
        json = nlohmann::ordered_json::object();                                              \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__)                           \
    }                                                                                         \
    inline void from_json(const nlohmann::ordered_json& json, Type& record) {                  \
        ::engine::Json::detail::RequireObject(json);                                          \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_MEMBER, __VA_ARGS__)                            \
    }

#define ENGINE_JSON_WRITE_MEMBER(member) ::engine::Json::detail::Write(json[#member], record.member);
#define ENGINE_JSON_READ_MEMBER(member) ::engine::Json::detail::ReadMember(json, #member, record.member);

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

using Value = nlohmann::ordered_json;

inline void RequireObject(const Value& json) {
    if (!json.is_object()) {
        throw Error("expected an object");
    }
}

// The double whose shortest text is the float's shortest text ("0.1", not "0.100000001490116"),
// when that double reads back as the same float; else the float's exact value.
inline double FloatToNumber(float value) {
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

// Reads any JSON number as a float; refuses other kinds and numbers that would round to infinity.
inline bool NumberToFloat(const Value& json, float& out) {
    if (!json.is_number()) {
        return false;
    }
    // Halfway between the largest float and 2^128: from here on, rounding gives infinity.
    constexpr double kFirstOverflow = 0x1.ffffffp127;
    const double value = json.get<double>();
    if (!(std::fabs(value) < kFirstOverflow)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

template <class Integer>
bool NumberToInteger(const Value& json, Integer& out) {
    using Limits = std::numeric_limits<Integer>;
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Integer>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < Limits::min() || value > Limits::max()) {
            return false;
        }
        out = static_cast<Integer>(value);
        return true;
    }
    return false;
}

inline void Write(Value& json, int value) { json = value; }
inline void Write(Value& json, std::int64_t value) { json = value; }
inline void Write(Value& json, bool value) { json = value; }
inline void Write(Value& json, float value) { json = FloatToNumber(value); }
inline void Write(Value& json, const std::string& value) { json = value; }

template <class Record>
void Write(Value& json, const Record& value) {
    to_json(json, value);
}

template <class T>
void Write(Value& json, const std::vector<T>& values) {
    json = Value::array();
    for (const T& value : values) {
        Write(json.emplace_back(), value);
    }
}

inline void Read(const Value& json, int& out) {
    if (!NumberToInteger(json, out)) {
        throw Error("expected an int");
    }
}

inline void Read(const Value& json, std::int64_t& out) {
    if (!NumberToInteger(json, out)) {
        throw Error("expected a 64-bit int");
    }
}

inline void Read(const Value& json, bool& out) {
    if (!json.is_boolean()) {
        throw Error("expected true or false");
    }
    out = json.get<bool>();
}

inline void Read(const Value& json, float& out) {
    if (!NumberToFloat(json, out)) {
        throw Error("expected a float");
    }
}

inline void Read(const Value& json, std::string& out) {
    if (!json.is_string()) {
        throw Error("expected a string");
    }
    out = json.get<std::string>();
}

template <class Record>
void Read(const Value& json, Record& out) {
    from_json(json, out);
}

template <class T>
void Read(const Value& json, std::vector<T>& out) {
    if (!json.is_array()) {
        throw Error("expected an array");
    }
    std::vector<T> values;
    values.reserve(json.size());
    for (std::size_t index = 0; index < json.size(); ++index) {
        try {
            Read(json[index], values.emplace_back());
        } catch (const Error& error) {
            throw Error("[" + std::to_string(index) + "]: " + error.what());
        }
    }
    out = std::move(values);
}

template <class T>
void ReadMember(const Value& json, const char* name, T& out) {
    const auto found = json.find(name);
    if (found == json.end()) {
        return;
    }
    try {
        Read(*found, out);
    } catch (const Error& error) {
        throw Error(std::string(name) + ": " + error.what());
    }
}

}  // namespace detail

// The record as compact JSON text. Text members that are not valid UTF-8 have the invalid bytes
// replaced by U+FFFD.
template <class T>
std::string ToJson(const T& record) {
    detail::Value json;
    detail::Write(json, record);
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Reads `text` into `target`, member by member (missing members keep their values). On malformed
// text or a member of the wrong type, returns false, leaves `target` unchanged and, when `error`
// is given, says what was wrong there.
template <class T>
bool FromJsonOverwrite(std::string_view text, T& target, std::string* error = nullptr) {
    const auto json = detail::Value::parse(text, nullptr, false);
    if (json.is_discarded()) {
        if (error != nullptr) {
            *error = "malformed JSON";
        }
        return false;
    }
    T copy = target;
    try {
        detail::Read(json, copy);
    } catch (const Error& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
        return false;
    }
    target = std::move(copy);
    return true;
}

}  // namespace engine::Json
