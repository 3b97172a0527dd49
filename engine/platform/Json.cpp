#include "engine/platform/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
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

Library ToLibrary(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Boolean: return value.asBool();
        case Value::Kind::Integer: return value.asInteger();
        case Value::Kind::Unsigned: return value.asUnsigned();
        case Value::Kind::Float: return value.asDouble();
        case Value::Kind::String: return value.asString();
        case Value::Kind::Array: {
            Library array = Library::array();
            auto& items = array.get_ref<Library::array_t&>();
            items.reserve(value.items().size());
            for (const Value& item : value.items()) items.push_back(ToLibrary(item));
            return array;
        }
        case Value::Kind::Object: {
            Library object = Library::object();
            auto& members = object.get_ref<Library::object_t&>();
            members.reserve(value.members().size());
            // Keys are unique already: the map's own insert would search it for each one.
            for (const auto& [key, member] : value.members()) {
                members.Library::object_t::Container::emplace_back(key, ToLibrary(member));
            }
            return object;
        }
    }
    return nullptr;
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

std::string Write(const Value& value, int indent) {
    return ToLibrary(value).dump(indent, ' ', false, Library::error_handler_t::replace);
}

}  // namespace engine::Json
