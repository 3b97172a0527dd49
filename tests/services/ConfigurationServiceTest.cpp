/*
 * Checks how settings are resolved from a remote file, from locally set values and from built-in
 * defaults. The table tests write a configuration, read every setting into one plain struct and
 * compare it field by field. Values that are missing, of the wrong kind or out of range have to
 * come back as the default. The gifts setting, a JSON text of its own, and the raw provider reads
 * are checked separately.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/sdk/remoteconfig/RemoteConfig.h"
#include "services/ConfigurationService.h"
#include "services/RemoteConfigProvider.h"
#include "tests/services/ServicesWorld.h"

namespace {

using services::test::ServicesWorld;
using Tolvane::ConfigurationService;

struct Settings {
    bool ads, billboards, doublePowerups, news;
    float hearts, ammo;
    bool gifts;
};

Settings Read(const ConfigurationService& config) {
    // Filled by position, so the order must match the members of Settings. Gifts are reduced to
    // whether a record exists.
    return {config.AdsEnabled(),       config.BillboardsEnabled(), config.DoublePowerupsEnabled(),
            config.NewsEnabled(),      config.HeartsMultiplier(),  config.AmmoMultiplier(),
            config.Gifts().has_value()};
}

TEST(ConfigurationService, RemoteValuesOverrideTheDefaultsAndBadOnesReadAsDefaults) {
    struct Case {
        const char* file;  // null: no remote-config.json
        Settings expected;
    };
    const Settings defaults{true, true, false, false, 1.0f, 1.0f, false};
    // Each bad value falls back alone or with its whole file: "{" does not parse and an array is
    // no object. The number 0 is not a bool, the text "2" is not a number, and 1e300 is beyond the
    // float range of about 3.4e38. An ammo multiplier of 0 or -2 is well formed but still reads as
    // 1.
    for (const Case c : {
             Case{nullptr, defaults},
             Case{"{", defaults},
             Case{"[1, 2]", defaults},
             Case{R"({"ads_enabled": false, "billboards_enabled": false, "double_powerups": true,
                      "news_enabled": true, "hearts_multiplier": 0.5, "ammo_multiplier": 2,
                      "gifts": {"Gifts": []}})",
                  Settings{false, false, true, true, 0.5f, 2.0f, true}},
             Case{R"({"ads_enabled": 0, "hearts_multiplier": "2", "ammo_multiplier": 1e300, "gifts": ""})", defaults},
             Case{R"({"ammo_multiplier": 0})", defaults},
             Case{R"({"ammo_multiplier": -2})", defaults},
         }) {
        // Built anew for each case, and configured before the remote system is fetched, so that no
        // case starts from the settings of an earlier one.
        ServicesWorld env;
        if (c.file) env.Configure(c.file);
        const ConfigurationService config(&env.env.world->GetSystem<engine::sdk::RemoteConfig>());
        const Settings read = Read(config);
        const char* label = c.file ? c.file : "(no file)";
        EXPECT_EQ(read.ads, c.expected.ads) << label;
        EXPECT_EQ(read.billboards, c.expected.billboards) << label;
        EXPECT_EQ(read.doublePowerups, c.expected.doublePowerups) << label;
        EXPECT_EQ(read.news, c.expected.news) << label;
        EXPECT_FLOAT_EQ(read.hearts, c.expected.hearts) << label;
        EXPECT_FLOAT_EQ(read.ammo, c.expected.ammo) << label;
        EXPECT_EQ(read.gifts, c.expected.gifts) << label;
    }
}

TEST(ConfigurationService, LocalValuesWinAndNonFiniteOnesReadAsDefaults) {
    // Built without a remote source, so each value comes from SetValue or from the defaults.
    ConfigurationService config;
    config.SetValue("ads_enabled", false);
    // A float is the wrong kind for a switch: 0.0 is not taken as false, and the default of true
    // stands.
    config.SetValue("billboards_enabled", 0.0f);
    config.SetValue("hearts_multiplier", std::numeric_limits<float>::infinity());
    config.SetValue("ammo_multiplier", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(config.AdsEnabled());
    EXPECT_TRUE(config.BillboardsEnabled());
    EXPECT_FLOAT_EQ(config.HeartsMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(config.AmmoMultiplier(), 1.0f);
}

TEST(ConfigurationService, GiftsAreParsedOnEveryRead) {
    struct Case {
        const char* text;
        bool record;
        std::size_t gifts;
    };
    // Text that does not parse, or a Gifts member that is not an array, gives no record, whereas
    // an object without Gifts gives an empty one. A repeated Gifts key voids the record even
    // though its second array is well formed. Single gifts are read leniently: missing fields, the
    // type 9 and an amount of -1 all still count as entries.
    for (const Case c : {Case{"", false, 0}, Case{"{", false, 0}, Case{R"({"Gifts":"x"})", false, 0},
                         Case{R"({"Gifts":[]})", true, 0}, Case{R"({"Other":1})", true, 0},
                         Case{R"({"Gifts":[],"Gifts":[{"Id":"x","Amount":1}]})", false, 0},
                         Case{R"({"Gifts":[{"Id":"xmas","Type":0,"Amount":5},{"Id":"y"}]})", true, 2},
                         Case{R"({"Gifts":[{"Id":"z","Type":9,"Amount":-1}]})", true, 1}}) {
        ConfigurationService config;
        config.SetValue("gifts", std::string(c.text));
        const auto gifts = config.Gifts();
        ASSERT_EQ(gifts.has_value(), c.record) << c.text;
        // An absent record must not be dereferenced, so the count is compared only when there is
        // one.
        if (gifts) {
            EXPECT_EQ(gifts->Gifts.size(), c.gifts) << c.text;
        }
    }
    ConfigurationService config;
    config.SetValue("gifts", std::string(R"({"Gifts":[{"Id":"xmas","Type":0,"Amount":5}]})"));
    // Pins the field mapping as well as the count: type 0 reads as Spins.
    EXPECT_EQ(config.Gifts()->Gifts[0], (Tolvane::Gift{"xmas", Tolvane::GiftType::Spins, 5}));
}

TEST(RemoteConfigProvider, ReadsGiveZeroValuesForMissingKeys) {
    ServicesWorld env;
    env.Configure(R"({"lives": 4, "on": true})");
    Tolvane::RemoteConfigProvider provider(env.env.world->GetSystem<engine::sdk::RemoteConfig>());
    EXPECT_EQ(provider.GetInt("lives"), 4);
    EXPECT_TRUE(provider.GetBool("on"));
    // A missing key and a stored zero read alike here; HasKey is what tells them apart.
    EXPECT_EQ(provider.GetInt("missing"), 0);
    EXPECT_FALSE(provider.GetBool("missing"));
    EXPECT_EQ(provider.GetFloat("missing"), 0.0f);
    EXPECT_EQ(provider.GetString("missing"), "");
    EXPECT_TRUE(provider.HasKey("on"));
    EXPECT_EQ(provider.GetKeys(), (std::vector<std::string>{"lives", "on"}));
}

}  // namespace
