#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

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
    EXPECT_EQ(record.wave.spawns[0].count, 4);
    EXPECT_EQ(record.wave.spawns[0].prefab, "soldier");
    EXPECT_EQ(record.wave.spawns[0].delay, 0.5f);
}

TEST(JsonTest, BadTextFailsAndLeavesTheTargetUntouched) {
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
    EXPECT_EQ(error, "wave: spawns: [1]: count: expected an int");
}

TEST(JsonTest, FloatsRoundTripBitExact) {
    const float values[] = {
        0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 1e-7f, 2.5f, -123.456f, 16777217.0f, 3.4028235e38f, -3.4028235e38f,
        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::epsilon(), std::nextafter(1.0f, 2.0f),
    };
    for (const float value : values) {
        SCOPED_TRACE(value);
        Single read{123.0f};
        const std::string text = Json::ToJson(Single{value});
        ASSERT_TRUE(Json::FromJsonOverwrite(text, read)) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(JsonTest, FloatsAreWrittenShortest) {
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
    EXPECT_EQ(Json::ToJson(spawn), "{\"prefab\":\"a\xEF\xBF\xBD\",\"count\":1,\"delay\":0.5}");
}

}  // namespace
}  // namespace engine
