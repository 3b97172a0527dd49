#include <gtest/gtest.h>

#include <limits>

#include "services/ConfigurationService.h"

namespace {

using Tolvane::ConfigurationService;

TEST(ConfigurationService, DefaultsStandWithoutRemoteValues) {
    const ConfigurationService config;
    EXPECT_TRUE(config.AdsEnabled());
    EXPECT_TRUE(config.BillboardsEnabled());
    EXPECT_FLOAT_EQ(config.HeartsMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(config.AmmoMultiplier(), 1.0f);
    EXPECT_FALSE(config.DoublePowerupsEnabled());
    EXPECT_FALSE(config.NewsEnabled());
    EXPECT_FALSE(config.Gifts().has_value());
}

TEST(ConfigurationService, ValuesOfTheWrongKindOrNotFiniteReadAsDefaults) {
    ConfigurationService config;
    config.SetValue("ads_enabled", false);
    config.SetValue("billboards_enabled", 0.0f);
    config.SetValue("hearts_multiplier", std::numeric_limits<float>::infinity());
    config.SetValue("ammo_multiplier", 2.5f);
    EXPECT_FALSE(config.AdsEnabled());
    EXPECT_TRUE(config.BillboardsEnabled());
    EXPECT_FLOAT_EQ(config.HeartsMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(config.AmmoMultiplier(), 2.5f);
}

TEST(ConfigurationService, GiftsAreParsedOnEveryRead) {
    struct Case {
        const char* text;
        bool record;
        std::size_t gifts;
    };
    for (const Case c : {Case{"", false, 0}, Case{"{", false, 0}, Case{R"({"Gifts":"x"})", false, 0},
                         Case{R"({"Gifts":[]})", true, 0}, Case{R"({"Other":1})", true, 0},
                         Case{R"({"Gifts":[],"Gifts":[{"Id":"x","Amount":1}]})", false, 0},
                         Case{R"({"Gifts":[{"Id":"xmas","Type":0,"Amount":5},{"Id":"y"}]})", true, 2}}) {
        ConfigurationService config;
        config.SetValue("gifts", std::string(c.text));
        const auto gifts = config.Gifts();
        ASSERT_EQ(gifts.has_value(), c.record) << c.text;
        if (gifts) {
            EXPECT_EQ(gifts->Gifts.size(), c.gifts) << c.text;
        }
    }
    ConfigurationService config;
    config.SetValue("gifts", std::string(R"({"Gifts":[{"Id":"xmas","Type":0,"Amount":5}]})"));
    EXPECT_EQ(config.Gifts()->Gifts[0], (Tolvane::Gift{"xmas", Tolvane::GiftType::Spins, 5}));
}

}  // namespace
