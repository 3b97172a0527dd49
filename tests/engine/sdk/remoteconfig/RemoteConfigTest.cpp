/*
 * Checks how settings are read from a remote-config.json in the environment's folder and how
 * changes to it are announced. A test writes the file, then either restarts the environment before
 * its first read or steps frames so that the running system notices the change. Listen must be
 * called before the update a test wants to count, because it collects just the results raised
 * after it.
 */
#include "engine/sdk/remoteconfig/RemoteConfig.h"

#include "tests/engine/sdk/SdkTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace engine::sdk {
namespace {

namespace fs = std::filesystem;

class RemoteConfigTest : public testing::Test {
protected:
    // Fetched from the current world on each call, so no test keeps a reference across
    // env.Restart().
    RemoteConfig& config() { return World::Current().GetSystem<RemoteConfig>(); }

    void WriteFile(const std::string& text) {
        // The stream is a temporary: it is closed, and the text flushed, before the next statement
        // can step a frame. Binary mode keeps bytes such as \xff\xfe as given.
        std::ofstream(env.folder.path() / "remote-config.json", std::ios::binary | std::ios::trunc) << text;
    }
    // Makes the file look changed even on a file system with a coarse clock.
    void Touch() {
        const auto file = env.folder.path() / "remote-config.json";
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    }
    // Records in `updates` whether each update raised from now on succeeded.
    void Listen() {
        config().Updated().Subscribe(this, [this](const void*, const RemoteConfigUpdate& update) {
            updates.push_back(update.succeeded);
        });
    }

    test::SdkWorld env;
    std::vector<bool> updates;
};

TEST_F(RemoteConfigTest, WithoutAFileEveryReadGivesItsDefault) {
    EXPECT_TRUE(config().GetBool("ads_enabled", true));
    EXPECT_EQ(config().GetFloat("hearts_multiplier", 1.0f), 1.0f);
    EXPECT_EQ(config().GetString("gifts"), "");
    EXPECT_FALSE(config().HasKey("ads_enabled"));
    EXPECT_TRUE(config().GetKeys().empty());
}

TEST_F(RemoteConfigTest, TypedReadsByKey) {
    WriteFile(R"({"ads_enabled": false, "hearts_multiplier": 0.5, "lives": 3, "ratio": 2.9, "huge": 1e300,
                  "name": "snow", "gifts": {"Gifts": [{"Id": "a", "Type": 0, "Amount": 5}]}})");
    env.Restart();
    EXPECT_FALSE(config().GetBool("ads_enabled", true));
    EXPECT_EQ(config().GetFloat("hearts_multiplier", 1.0f), 0.5f);
    EXPECT_EQ(config().GetInt("lives"), 3);
    // A fraction is cut, not rounded: 2.9 reads as 2.
    EXPECT_EQ(config().GetInt("ratio"), 2);
    EXPECT_EQ(config().GetFloat("lives"), 3.0f);
    // 1e300 fits neither an int nor a float, so both reads fall back to the default passed in, 7
    // and 1.5.
    EXPECT_EQ(config().GetInt("huge", 7), 7);
    EXPECT_EQ(config().GetFloat("huge", 1.5f), 1.5f);
    EXPECT_EQ(config().GetString("name"), "snow");
    // A nested object comes back as compact JSON text, without the spaces it had in the file.
    EXPECT_EQ(config().GetString("gifts"), R"({"Gifts":[{"Id":"a","Type":0,"Amount":5}]})");
    EXPECT_TRUE(config().GetBool("name", true));  // a text is not a bool
    EXPECT_EQ(config().GetInt("name", 4), 4);
    // Keys keep the order of the file; they are not sorted.
    EXPECT_THAT(config().GetKeys(),
                testing::ElementsAre("ads_enabled", "hearts_multiplier", "lives", "ratio", "huge", "name", "gifts"));
}

TEST_F(RemoteConfigTest, AChangedFileIsPickedUpWhileRunning) {
    Listen();
    env.Steps(2);
    EXPECT_TRUE(updates.empty());
    WriteFile(R"({"double_powerups": true})");
    // One frame is enough both to load the new file and to raise its update.
    env.Steps(1);
    EXPECT_TRUE(config().GetBool("double_powerups"));
    EXPECT_THAT(updates, testing::ElementsAre(true));
}

TEST_F(RemoteConfigTest, AMalformedFileIsLoggedAndIgnored) {
    WriteFile(R"({"ammo_multiplier": 2.0})");
    env.Restart();
    Listen();
    test::LogCapture log;
    // 100000 levels is far past the limit of 64, and deep enough that a parser recursing once per
    // level could run out of stack.
    const std::string deep = R"({"x": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "y": 1})";
    // In order: a cut-off text, a root that is no object, bytes that are not UTF-8, a repeated
    // key, and nesting past the limit.
    for (const std::string& bad : {std::string(R"({"ammo_multiplier": )"), std::string(R"([1, 2])"), std::string("\xff\xfe"),
                                   std::string(R"({"ammo_multiplier": 3, "ammo_multiplier": 4})"), deep}) {
        WriteFile(bad);
        Touch();
        env.Steps(2);
        // The last good value, 2.0, stays: neither the default 1.0 nor the 3 or 4 of the rejected
        // file.
        EXPECT_EQ(config().GetFloat("ammo_multiplier", 1.0f), 2.0f) << bad.substr(0, 60);
    }
    EXPECT_THAT(updates, testing::ElementsAre(false, false, false, false, false));
    ASSERT_EQ(log.messages().size(), 5u);  // once per bad file, not once per frame
    EXPECT_THAT(log.messages()[3].text, testing::HasSubstr("duplicate key \"ammo_multiplier\""));
    EXPECT_THAT(log.messages()[4].text, testing::HasSubstr("nested deeper than 64 levels"));
    EXPECT_EQ(log.messages()[0].type, LogType::Error);
    EXPECT_THAT(log.messages()[0].text, testing::HasSubstr("remote-config.json"));
}

TEST_F(RemoteConfigTest, ForceUpdateAnswersInALaterFrameAndCanBeScripted) {
    Listen();
    // With a delay of 2 the answer comes in the third step after the request: two steps show
    // nothing, the next one shows the update.
    config().script().Delay("ForceUpdate", 2);
    // Fails the second call, so the first update reports true and the second false.
    config().script().FailCall("ForceUpdate", 2, "offline");
    config().ForceUpdate();
    env.Steps(2);
    EXPECT_TRUE(updates.empty());
    env.Steps(1);
    EXPECT_THAT(updates, testing::ElementsAre(true));
    config().ForceUpdate();
    env.Steps(3);
    EXPECT_THAT(updates, testing::ElementsAre(true, false));
    config().script().NeverAnswer("ForceUpdate");
    config().ForceUpdate();
    env.Steps(10);
    EXPECT_EQ(updates.size(), 2u);
}

}  // namespace
}  // namespace engine::sdk
