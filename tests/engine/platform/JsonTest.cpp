/*
 * Checks how records turn into JSON text and back, and how plain JSON text is parsed. The records
 * declared first have distinct defaults, so a test can tell a member that was read from one that
 * was left alone. Strict reading refuses the whole text on the first misfit and leaves the target
 * as it was; recovering reading keeps what fits and lists the rest. Parsing also has limits on
 * depth and size and refuses duplicate keys.
 */
#include "engine/platform/JsonRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// The defaults are far from zero and empty, so an element that was only partly given in the text
// shows which members it lacked.
struct Spawn {
    std::string prefab = "soldier";
    int count = 1;
    float delay = 0.5f;
};
ENGINE_JSON_RECORD(Spawn, prefab, count, delay)

struct Wave {
    std::string name;
    bool boss = false;
    std::int64_t seed = 0;
    std::vector<Spawn> spawns;
    std::vector<int> checkpoints;
};
ENGINE_JSON_RECORD(Wave, name, boss, seed, spawns, checkpoints)

// Members declared against alphabetical order, so that sorted keys would show.
struct Record {
    int zeta = 1;
    std::string alpha = "a";
    float middle = 2.5f;
    Wave wave;
};
ENGINE_JSON_RECORD(Record, zeta, alpha, middle, wave)

struct Single {
    // A lone float, so that the text of a single number can be compared without other members
    // around it.
    float value = 0.0f;
};
ENGINE_JSON_RECORD(Single, value)

TEST(JsonTest, WritesMembersInDeclarationOrderCompactly) {
    Record record;
    record.wave = {"w1", true, -5, {{"rocket", 2, 0.1f}}, {3, 4}};
    EXPECT_EQ(Json::ToJson(record),
              R"({"zeta":1,"alpha":"a","middle":2.5,"wave":{"name":"w1","boss":true,"seed":-5,)"
              R"("spawns":[{"prefab":"rocket","count":2,"delay":0.1}],"checkpoints":[3,4]}})");
}

TEST(JsonTest, RoundTripsNestedRecordsAndVectors) {
    Wave wave{"town", true, std::numeric_limits<std::int64_t>::min(), {{"a", 3, 1.25f}, {"b", -7, 1e-7f}}, {1, 2, 3}};
    Wave read;
    ASSERT_TRUE(Json::FromJsonOverwrite(Json::ToJson(wave), read));
    EXPECT_EQ(Json::ToJson(read), Json::ToJson(wave));
    ASSERT_EQ(read.spawns.size(), 2u);
    EXPECT_EQ(read.spawns[1].count, -7);
    EXPECT_EQ(read.seed, std::numeric_limits<std::int64_t>::min());
}

TEST(JsonTest, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    Record record;
    record.alpha = "kept";
    ASSERT_TRUE(Json::FromJsonOverwrite(
        R"({"zeta":9,"unknown":{"x":[1,2]},"wave":{"spawns":[{"count":4}],"extra":true}})", record));
    EXPECT_EQ(record.zeta, 9);
    EXPECT_EQ(record.alpha, "kept");
    EXPECT_EQ(record.middle, 2.5f);
    ASSERT_EQ(record.wave.spawns.size(), 1u);
    // A new element starts from Spawn's defaults and then takes what the text gives: count becomes
    // 4, while prefab and delay keep "soldier" and 0.5.
    EXPECT_EQ(record.wave.spawns[0].count, 4);
    EXPECT_EQ(record.wave.spawns[0].prefab, "soldier");
    EXPECT_EQ(record.wave.spawns[0].delay, 0.5f);
}

TEST(JsonTest, BadTextFailsAndLeavesTheTargetUntouched) {
    // Besides broken syntax and wrong kinds, these cover numbers just out of range:
    // 9223372036854775808 is one more than the largest int64, and 3.4028236e38 lies just past the
    // largest float. One array has a good element before the bad one, which must not reach the
    // target either. The last text holds a byte that is never valid in UTF-8.
    const char* texts[] = {
        "",
        "{",
        R"({"zeta":1,)",
        R"({"zeta":"one"})",
        R"({"zeta":1.5})",
        R"({"zeta":true})",
        R"({"zeta":4294967296})",
        R"({"alpha":3})",
        R"({"middle":"fast"})",
        R"({"middle":1e39})",
        R"({"middle":3.4028236e38})",
        R"({"middle":null})",
        R"({"wave":{"boss":1}})",
        R"({"wave":{"seed":9223372036854775808}})",
        R"({"wave":[]})",
        R"({"wave":{"spawns":{}}})",
        R"({"wave":{"spawns":[{"count":1},{"count":"x"}]}})",
        R"({"wave":{"checkpoints":[1,null]}})",
        R"([1,2])",
        "{\"alpha\":\"\xff\"}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Record record;
        // Values other than the defaults, so that a target reset to its defaults is caught as well
        // as one that was half written.
        record.zeta = 42;
        record.wave.spawns = {{"keep", 5, 0.25f}};
        const std::string before = Json::ToJson(record);
        std::string error;
        EXPECT_FALSE(Json::FromJsonOverwrite(text, record, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Json::ToJson(record), before);
    }
}

TEST(JsonTest, ErrorNamesTheMember) {
    Record record;
    std::string error;
    EXPECT_FALSE(Json::FromJsonOverwrite(R"({"wave":{"spawns":[{},{"count":"x"}]}})", record, &error));
    // The path runs from the outermost member inwards, and the index counts from zero, so [1] is
    // the second spawn.
    EXPECT_EQ(error, "wave: spawns: [1]: count: expected an int");
}

TEST(JsonTest, FloatsRoundTripBitExact) {
    // 16777217 is 2^24 + 1, which no float can hold, so the literal is already 16777216 here. The
    // list also takes in both zeros, the largest finite values and the smallest normal and
    // denormal ones.
    const float values[] = {
        0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 1e-7f, 2.5f, -123.456f, 16777217.0f, 3.4028235e38f, -3.4028235e38f,
        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::epsilon(), std::nextafter(1.0f, 2.0f),
    };
    for (const float value : values) {
        SCOPED_TRACE(value);
        // Starts at a value that is not in the list, so a read that stored nothing would fail the
        // comparison.
        Single read{123.0f};
        const std::string text = Json::ToJson(Single{value});
        ASSERT_TRUE(Json::FromJsonOverwrite(text, read)) << text;
        // Compared as bits because -0.0f equals 0.0f, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(JsonTest, FloatsAreWrittenShortest) {
    // Widening 0.1f to a double would print 0.10000000149011612, so the float's own shortest
    // digits must be used. JSON has no NaN or infinity; a float member holding one is written as
    // 0.0.
    const std::pair<float, const char*> cases[] = {
        {0.1f, R"({"value":0.1})"},
        {1e-7f, R"({"value":1e-07})"},
        {-0.0f, R"({"value":-0.0})"},
        {std::numeric_limits<float>::quiet_NaN(), R"({"value":0.0})"},
        {std::numeric_limits<float>::infinity(), R"({"value":0.0})"},
        {-std::numeric_limits<float>::infinity(), R"({"value":0.0})"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Json::ToJson(Single{value}), text) << value;
    }
}

TEST(JsonTest, InvalidUtf8IsReplacedWhenWriting) {
    Spawn spawn;
    spawn.prefab = "a\xff";
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which stands in for the one
    // bad byte.
    EXPECT_EQ(Json::ToJson(spawn), "{\"prefab\":\"a\xEF\xBF\xBD\",\"count\":1,\"delay\":0.5}");
}

// Arrays inside one another: a depth of 3 gives [[[]]].
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParseTest, RefusesWhatCouldExhaustTheReaderBeforeBuildingIt) {
    std::string error;
    EXPECT_TRUE(Json::Parse(Nested(Json::kMaxDepth), &error)) << error;
    // The two braces bring the text to exactly kMaxBytes, which is still accepted; the case below
    // with one more space is one byte over.
    EXPECT_TRUE(Json::Parse(std::string(Json::kMaxBytes - 2, ' ') + "{}", &error)) << error;

    // A reader that called itself for each level could run out of stack on this, so the depth has
    // to be refused before the value is built.
    const std::string deep = std::string(200000, '[') + "1" + std::string(200000, ']');
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {Nested(Json::kMaxDepth + 1), "nested deeper than 64 levels"},
        {R"({"a":)" + deep + R"(,"b":1})", "nested deeper than 64 levels"},
        {std::string(Json::kMaxBytes - 1, ' ') + "{}", "larger than 4194304 bytes"},
        {R"({"playerData":"a","playerData":"b"})", "duplicate key \"playerData\""},
        {R"([{"x":{"k":1,"k":1}}])", "duplicate key \"k\""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Json::Parse(c.text, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_FALSE(Json::Parse("{\"a\":1", &error));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open. The text has 6 bytes, so byte 7 is just past its
    // end, where the closing brace was expected.
    EXPECT_EQ(error.rfind("malformed JSON at byte 7: ", 0), 0u) << error;
}

TEST(JsonParseTest, KeepsNumberKindsAndMemberOrder) {
    // 18446744073709551615 is the largest uint64: it does not fit an int64, and a double would
    // round it, so it must be kept as unsigned for the text to come back the same.
    const auto value = Json::Parse(R"({"z":-3,"a":18446744073709551615,"m":1.5,"s":"x","n":null,"b":[true]})");
    ASSERT_TRUE(value);
    std::vector<std::string> keys;
    for (const auto& member : value->members()) keys.push_back(member.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "s", "n", "b"}));
    EXPECT_EQ(value->Find("z")->asInteger(), -3);
    EXPECT_EQ(value->Find("a")->asUnsigned(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(value->Find("m")->asDouble(), 1.5);
    EXPECT_TRUE(value->Find("n")->isNull());
    EXPECT_EQ(Json::Write(*value), R"({"z":-3,"a":18446744073709551615,"m":1.5,"s":"x","n":null,"b":[true]})");
}

TEST(JsonRecoveringTest, AMemberThatDoesNotFitKeepsItsValueAndIsNamed) {
    const struct {
        const char* text;
        std::vector<std::string> dropped;
    } cases[] = {
        {R"({"zeta":1.5,"alpha":"read"})", {"zeta: expected an int"}},
        {R"({"zeta":"2","middle":1e39,"alpha":"read"})", {"zeta: expected an int", "middle: expected a float"}},
        {R"({"alpha":"read","wave":{"spawns":[{"count":"x","prefab":"p"},7,{"count":3}]}})",
         {"wave.spawns[0].count: expected an int", "wave.spawns[1]: expected an object"}},
        {R"({"alpha":"read","wave":{"checkpoints":[1,null,3],"boss":1}})",
         {"wave.boss: expected true or false", "wave.checkpoints[1]: expected an int"}},
        {R"({"alpha":"read","wave":[]})", {"wave: expected an object"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Record record;
        record.zeta = 42;
        std::vector<std::string> dropped;
        ASSERT_TRUE(Json::FromJsonRecovering(c.text, record, dropped));
        // Both lists are sorted, so the test fixes which members are named but not the order in
        // which they are reported.
        std::sort(dropped.begin(), dropped.end());
        std::vector<std::string> expected = c.dropped;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dropped, expected);
        EXPECT_EQ(record.alpha, "read");
        // Every text here that mentions zeta gives it a value that does not fit, so the 42 set
        // before the read must remain.
        if (std::string(c.text).find("zeta") != std::string::npos) {
            EXPECT_EQ(record.zeta, 42);
        }
    }
    Record record;
    std::vector<std::string> dropped;
    ASSERT_TRUE(Json::FromJsonRecovering(R"({"wave":{"spawns":[{"count":"x","prefab":"p"},7,{"count":3}]}})", record,
                                         dropped));
    // An element that does not fit keeps its place: the 7 becomes a default Spawn at index 1, and
    // the count of 3 stays at index 2. Dropping it would shift the later elements.
    ASSERT_EQ(record.wave.spawns.size(), 3u);
    EXPECT_EQ(record.wave.spawns[0].prefab, "p");
    EXPECT_EQ(record.wave.spawns[0].count, 1);
    EXPECT_EQ(record.wave.spawns[1].prefab, "soldier");
    EXPECT_EQ(record.wave.spawns[2].count, 3);

    std::string error;
    // Recovery works on the members of an object; a top-level value of another kind has none to
    // save, so the read fails as a whole.
    EXPECT_FALSE(Json::FromJsonRecovering("[1]", record, dropped, &error));
    EXPECT_EQ(error, "expected an object");
}

}  // namespace
}  // namespace engine
