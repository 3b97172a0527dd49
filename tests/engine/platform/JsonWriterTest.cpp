// The writer against the JSON library's own dump, which wrote every file the game saved before it:
// the bytes must stay the same for every value, so that stored files and their readers see no
// change.
#include "engine/platform/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace engine {
namespace {

using Library = nlohmann::ordered_json;
using Json::Value;

// Rebuilds a value in the library's own type, going down through arrays and objects. Each number
// keeps its kind, since 1 and 1.0 are written differently, and the ordered type keeps members in
// the order they were added.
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
            for (const Value& item : value.items()) array.push_back(ToLibrary(item));
            return array;
        }
        case Value::Kind::Object: {
            Library object = Library::object();
            // Assigning by key would overwrite an earlier member of the same name, so the
            // comparison holds only for objects whose keys are unique.
            for (const auto& [key, member] : value.members()) object[key] = ToLibrary(member);
            return object;
        }
    }
    // Reached only by a kind that the switch does not list.
    return nullptr;
}

// The text as the library wrote it, with the settings the game always used.
std::string LibraryText(const Value& value, int indent) {
    // The false keeps non-ASCII characters as they are instead of escaping them, and the replace
    // handler writes U+FFFD for invalid UTF-8, where the library would otherwise throw.
    return ToLibrary(value).dump(indent, ' ', false, Library::error_handler_t::replace);
}

// -1 gives compact text on one line; 0 breaks lines but does not indent them.
constexpr int kIndents[] = {-1, 0, 2, 4};

// ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper; the
// calling test goes on with its next value.
void ExpectLibraryText(const Value& value) {
    for (const int indent : kIndents) {
        ASSERT_EQ(Json::Write(value, indent), LibraryText(value, indent)) << "indent " << indent;
    }
}

// A view made from a bare literal ends at its first zero byte, so a text with a zero inside must
// be given with its length, as "nul\0inside" is with 10.
Value Strings(std::initializer_list<std::string_view> texts) {
    Value array = Value::MakeArray();
    for (const std::string_view text : texts) array.Append(text);
    return array;
}

TEST(JsonWriterTest, NumbersAreWrittenAsTheLibraryWroteThem) {
    using Double = std::numeric_limits<double>;
    // The powers of ten lie on both sides of the points where the text changes from plain digits
    // to an exponent. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it becomes the
    // value before it. The casts of floats print the long widened digits, whereas ShortestDouble
    // gives the short ones.
    const double doubles[] = {
        0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 2.5, 1.0 / 3.0, 0.30000000000000004, 1e-7, 1e-5, 1e-4, 1.5e-4, 0.001,
        123.456, 1e14, 1e15, 123456789012345.0, 1234567890123456.0, 1e16, 1e17, 1e21, 1e22, 1e100, -1.5e300,
        9007199254740992.0, 9007199254740993.0, 4.35, 5e-324, Double::max(), Double::lowest(), Double::min(),
        Double::denorm_min(), Double::epsilon(), std::nextafter(1.0, 2.0), std::nextafter(0.1, 0.0),
        Double::quiet_NaN(), -Double::quiet_NaN(), Double::infinity(), -Double::infinity(),
        Json::ShortestDouble(0.1f), Json::ShortestDouble(1e-7f), Json::ShortestDouble(3.4028235e38f),
        Json::ShortestDouble(std::numeric_limits<float>::denorm_min()), Json::ShortestDouble(-123.456f),
        static_cast<double>(0.1f), static_cast<double>(16777217.0f),
    };
    Value array = Value::MakeArray();
    for (const double value : doubles) array.Append(value);
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{9}, std::int64_t{10},
                                     std::int64_t{-10}, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()}) {
        array.Append(value);
    }
    // 2^63 is one more than the largest int64, so writing it through a signed type would turn it
    // negative.
    for (const std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1} << 63, std::numeric_limits<std::uint64_t>::max()}) {
        array.Append(value);
    }
    ExpectLibraryText(array);
    // Fixed texts pin the format itself, whatever the library does: a whole double keeps its .0,
    // so it reads back as a float and not an integer. Infinity in a plain value becomes null,
    // unlike a float member of a record, which becomes 0.0.
    EXPECT_EQ(Json::Write(Value(1.0)), "1.0");
    EXPECT_EQ(Json::Write(Value(1e-7)), "1e-07");
    EXPECT_EQ(Json::Write(Value(Double::infinity())), "null");
}

TEST(JsonWriterTest, StringsAreEscapedAndMendedAsTheLibraryDid) {
    std::string controls;
    // All 32 bytes below the space, each of which JSON requires to be escaped.
    for (char byte = 0; byte < 0x20; ++byte) controls += byte;
    // Some literals are split, as in "a\xBF" "b", because a hex escape takes in every hex digit
    // that follows it, and b or A would become part of the byte.
    const Value strings = Strings({
        "", "plain", "quote \" backslash \\ slash /", controls, "\x7f", std::string_view("nul\0inside", 10),
        "\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xEF\xBF\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF",  // each length's edges
        "sn\xC3\xB8w \xE2\x9D\x84 \xF0\x9F\x98\x80",
        // Stray continuations, bytes that never start a character, overlong forms, surrogates and
        // code points past U+10FFFF.
        "\x80", "a\xBF" "b", "\xC0\xAF", "\xC1\xBF", "\xF5\x80\x80\x80", "\xFF\xFE", "\xE0\x80\x80", "\xE0\x9F\xBF",
        "\xED\xA0\x80", "\xED\xBF\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        // Characters cut short: at the end, before ASCII, before another character's start.
        "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xE2\x82" "A", "\xF0\x9F\x98\xF0\x9F\x98\x80", "\xE2\x22", "\xC3\x0A",
        "\xE2\x82\xAC\xE2", "\xF0\x9F\x98\x80\x80",
    });
    ExpectLibraryText(strings);
    // Long texts, alone in a writer: the room made for a text as it is runs out as escapes grow it.
    std::string awkward;
    for (int copy = 0; copy < 50; ++copy) {
        // Joined without separators, so a character cut short at the end of one text runs into the
        // first bytes of the next.
        for (const Value& text : strings.items()) awkward += text.asString();
    }
    ExpectLibraryText(Value(awkward));
    ExpectLibraryText(Value(std::string(10000, '\x01')));
    EXPECT_EQ(Json::Write(Value("\x01\x1f\t")), "\"\\u0001\\u001f\\t\"");
    // The two bytes of an unfinished three-byte character give one replacement character, not two,
    // and the A that broke it off is kept.
    EXPECT_EQ(Json::Write(Value("\xE2\x82" "A")), "\"\xEF\xBF\xBD" "A\"");
}

TEST(JsonWriterTest, ContainersAreLaidOutAsTheLibraryLaidThemOut) {
    Value nested = Value::MakeObject();
    nested["empty object"] = Value::MakeObject();
    nested["empty array"] = Value::MakeArray();
    nested[""] = Value();
    nested["key \"quoted\"\n\xFF"] = true;
    // The reference points into nested, so the list is filled before the next key is added, which
    // could move the members.
    Value& list = nested["list"] = Value::MakeArray();
    list.Append(Value::MakeArray());
    list.Append(Value::MakeObject());
    list.Append(Json::Array{Json::Array{Json::Array{1, 2}, Json::Array{}}, Json::Object{{"a", false}}});
    nested["deep"] = Json::Object{{"b", Json::Object{{"c", Json::Object{{"d", Json::Array{nullptr}}}}}}};
    const Value cases[] = {Value(), Value(true), Value::MakeObject(), Value::MakeArray(), Value("top"), nested};
    for (const Value& value : cases) {
        ExpectLibraryText(value);
    }
    // An indent of 2 puts each element on its own line, but an empty container stays closed on one
    // line.
    EXPECT_EQ(Json::Write(Json::Object{{"a", Json::Array{1, Json::Object{}}}}, 2),
              "{\n  \"a\": [\n    1,\n    {}\n  ]\n}");
}

// Values the table may not think of: doubles of every exponent from random bits, strings from the
// bytes around UTF-8's edges, and small documents of both.
class Sweep {
public:
    // Any 64 bits form a double, so this also yields NaNs, infinities and denormals, with every
    // exponent equally likely.
    double AnyDouble() { return std::bit_cast<double>(m_random()); }

    // Random bits seldom give everyday sizes. This takes up to a million either way and divides by
    // 10^0 to 10^11, so the plain decimal layout is tried too.
    double SmallDouble() {
        return std::uniform_real_distribution<double>(-1e6, 1e6)(m_random) / std::pow(10.0, Below(12));
    }

    std::string AnyString() {
        static constexpr unsigned char kEdges[] = {0x00, 0x08, 0x1F, 0x20, '"', '\\', 'a', 0x7F, 0x80, 0x8F,
                                                   0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1,
                                                   0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
        std::string text(Below(12), '\0');
        for (char& byte : text) {
            // Half of the bytes come from the edge table and half from the whole range. Evenly
            // random bytes would seldom come close to a valid sequence, where the decisions are
            // hardest.
            byte = static_cast<char>(Below(2) == 0 ? kEdges[Below(std::size(kEdges))] : Below(256));
        }
        return text;
    }

    Value AnyValue(int depth) {
        // Cases 6 and up are the containers. Below depth 3 only 0 to 5 can be drawn, which are
        // plain values, so the recursion ends at depth 4 at the latest.
        switch (Below(depth > 3 ? 6 : 8)) {
            case 0: return Value();
            case 1: return Value(Below(2) == 1);
            case 2: return Value(static_cast<std::int64_t>(m_random()));
            case 3: return Value(SmallDouble());
            case 4: return Value(AnyDouble());
            case 5: return Value(AnyString());
            case 6: {
                Value array = Value::MakeArray();
                for (std::size_t count = Below(4); count > 0; --count) array.Append(AnyValue(depth + 1));
                return array;
            }
            default: {
                Value object = Value::MakeObject();
                for (std::size_t count = Below(4); count > 0; --count) {
                    // A key the object holds already would be refused by the library's map.
                    std::string key = AnyString() + std::to_string(count);
                    // The count runs down, for example 3, 2, 1, so the ending makes every key
                    // differ even if the random parts are equal. Adding straight to the members
                    // skips any lookup by key.
                    object.members().emplace_back(std::move(key), AnyValue(depth + 1));
                }
                return object;
            }
        }
    }

private:
    // Gives 0 up to bound - 1; the bound must not be zero, because of the remainder.
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(m_random() % bound); }

    // The fixed seed repeats the same values in every run, so a failure can be reproduced. All the
    // methods draw from this one generator, so an added or removed draw changes every value after
    // it.
    std::mt19937_64 m_random{20261227};
};

TEST(JsonWriterTest, ASeededSweepWritesWhatTheLibraryWrote) {
    Sweep sweep;
    Value doubles = Value::MakeArray();
    Value strings = Value::MakeArray();
    for (int index = 0; index < 20000; ++index) {
        doubles.Append(sweep.AnyDouble());
        doubles.Append(sweep.SmallDouble());
        strings.Append(sweep.AnyString());
    }
    // The large arrays are compared once, in compact form; the small documents below go through
    // every indent.
    ASSERT_EQ(Json::Write(doubles), LibraryText(doubles, -1));
    ASSERT_EQ(Json::Write(strings), LibraryText(strings, -1));
    for (int document = 0; document < 300; ++document) {
        SCOPED_TRACE(document);
        ExpectLibraryText(sweep.AnyValue(0));
    }
}

// The float's shortest text read as a double, when that reads back as the same float.
double ShortestText(float value) {
    // The shortest text of a float takes far fewer than 32 characters. to_chars adds no ending
    // zero, so the end it returns marks where the reading stops.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    // Reading to a double and then narrowing rounds twice and can land on a neighbouring float, in
    // which case the exact widened value is used. The sign is checked apart because 0.0 equals
    // -0.0. For 0.1f the text is 0.1, which narrows back to 0.1f, so the result is 0.1.
    return static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value)
               ? shortest
               : static_cast<double>(value);
}

TEST(JsonWriterTest, ShortestDoubleIsTheFloatsShortestText) {
    std::mt19937 random(20261227);
    for (int index = 0; index < 200000; ++index) {
        const float any = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Random bits that already form a whole number are used as they are. Otherwise a random
        // integer is shifted right by 0 to 31 bits, which gives whole numbers of every size, small
        // ones included.
        const float whole = std::trunc(any) == any ? any
                                                   : static_cast<float>(static_cast<std::int32_t>(random()) >> (random() % 32));
        for (const float value : {any, whole, std::nextafter(whole, 0.0f), -whole}) {
            // NaN and infinity have no decimal digits to shorten, so the comparison covers finite
            // values only.
            if (!std::isfinite(value)) continue;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(Json::ShortestDouble(value)), std::bit_cast<std::uint64_t>(ShortestText(value)))
                << value;
        }
    }
    // 16777216 is 2^24, up to which a float holds every whole number; above it the step is 2, so
    // the values stand on both sides of that border.
    for (const float value : {0.0f, -0.0f, 1.0f, 16777215.0f, 16777216.0f, -16777216.0f, 16777218.0f, 1e10f}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Json::ShortestDouble(value)), std::bit_cast<std::uint64_t>(ShortestText(value)))
            << value;
    }
}

enum class Colour { Red, Green };
// The factor of ten shows that this function was used and not a plain cast of the enum: Green is 1
// but is written as 10, and JsonRead divides it back.
void JsonWrite(Json::Value& json, const Colour& colour) { json = static_cast<int>(colour) * 10; }
void JsonRead(const Json::Value& json, Colour& colour, Json::detail::Reading&) {
    colour = static_cast<Colour>(json.asInteger() / 10);
}

struct Leaf {
    std::string name;
    float weight = 0.0f;
    Colour colour = Colour::Green;
};
ENGINE_JSON_RECORD(Leaf, name, weight, colour)

struct Tree {
    std::int64_t seed = 0;
    bool evergreen = false;
    std::vector<Leaf> leaves;
    // Vectors directly inside a vector, with no record between them; the second tree includes an
    // empty inner one.
    std::vector<std::vector<int>> rings;
    Leaf crown;
};
ENGINE_JSON_RECORD(Tree, seed, evergreen, leaves, rings, crown)

TEST(JsonWriterTest, RecordsAreWrittenStraightAsTheirValuesWouldBe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first tree is all defaults and is also compared with a fixed text at the end. The second
    // puts the hard values inside records: a quoted name, a bad byte, NaN and negative zero.
    const Tree trees[] = {
        {},
        {std::numeric_limits<std::int64_t>::min(), true,
         {{"oak \"old\"\n", 0.1f, Colour::Red}, {"\xFF", nan, Colour::Green}, {"", -0.0f, Colour::Red}},
         {{}, {1, -2, 3}},
         {"top", 3.4028235e38f, Colour::Red}},
    };
    for (const Tree& tree : trees) {
        const std::string text = Json::ToJson(tree);
        // The text is reached by two routes: straight from the record, and through a Value that
        // the library or Write then turns into text. All of them must agree, including on the NaN
        // weight, which a record writes as 0.0.
        EXPECT_EQ(text, LibraryText(Json::ToValue(tree), -1));
        EXPECT_EQ(text, Json::Write(Json::ToValue(tree)));
    }
    EXPECT_EQ(Json::ToJson(trees[0]),
              R"({"seed":0,"evergreen":false,"leaves":[],"rings":[],"crown":{"name":"","weight":0.0,"colour":10}})");
}

}  // namespace
}  // namespace engine
