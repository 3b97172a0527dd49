/*
 * Pins the exact output of the seeded random generator and of the player names built on it. The
 * first tests compare raw draws, bounded draws and bytes with fixed numbers, then check which
 * calls advance the state and which refuse without touching it. A subclass next shows that the
 * other draws are built on the virtual bounded one. The last test fixes names and table entries
 * for known ids, so a change in the arithmetic or the word lists shows up here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/NameGenerator.h"
#include "utility/CrossPlatformRandom.h"

namespace {

using Tolvane::CrossPlatformRandom;

// Every device must draw these same numbers: the names of stored players depend on them.
TEST(CrossPlatformRandom, DrawsTheSameNumbersOnEveryDevice) {
    CrossPlatformRandom steps(0);
    // These values follow x * 134775813 + 1 modulo 2^32 from x = 0: 1, then 134775814, then
    // 3698175007. The third is above the signed maximum, hence the cast before comparing.
    EXPECT_EQ(steps.GetNext(), 1);
    EXPECT_EQ(steps.GetNext(), 134775814);
    EXPECT_EQ(static_cast<std::uint32_t>(steps.GetNext()), 3698175007u);

    EXPECT_EQ(CrossPlatformRandom(0).Next(), 0);
    CrossPlatformRandom sample(0);
    CrossPlatformRandom twin(0);
    EXPECT_EQ(sample.Sample(), 0.0);
    // Sample used up one draw, so the twin discards one to stay in step before the second draws
    // are compared.
    twin.Next();
    EXPECT_EQ(sample.NextDouble(), twin.Next() / 2147483647.0);

    std::vector<std::uint8_t> bytes(4, 255);
    CrossPlatformRandom(0).NextBytes(&bytes);
    // Each byte is floor(255 * x / 2^32) over the same three draws and one more: 1 gives 0,
    // 134775814 gives 8 and 3698175007 gives 219.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 8, 219, 51}));

    struct Case {
        std::int32_t seed;
        const char* name;
    };
    for (const Case c : {Case{0, "Awesome Paw 8748"}, Case{1, "Fearsome Dino 2823"}, Case{-1, "Divine Champion 5675"},
                         Case{12345, "Exotic Lopkin 1717"}}) {
        EXPECT_EQ(NameGenerator::GetPlayerName(c.seed), c.name) << c.seed;
    }
}

TEST(CrossPlatformRandom, BoundsAreCheckedBeforeTheStateMoves) {
    CrossPlatformRandom random(0);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    CrossPlatformRandom stepped(0);
    stepped.GetNext();
    stepped.GetNext();
    EXPECT_EQ(random.GetNext(), stepped.GetNext()) << "Next(0) and Next(5, 5) each step once";

    // Turns a refusal into its text; an exception of another type passes through and fails the
    // test.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const std::out_of_range& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    CrossPlatformRandom refused(7);
    EXPECT_EQ(message([&] { refused.Next(-1); }), "maxValue is less than zero.");
    EXPECT_EQ(message([&] { refused.Next(6, 5); }), "minValue is greater than maxValue.");
    // 2147483647 - (-2147483648) is 4294967295, which is -1 in 32 bits, so the single-bound check
    // is the one that refuses it.
    EXPECT_EQ(message([&] { refused.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }),
              "maxValue is less than zero.")
        << "the whole signed range wraps to a negative span";
    EXPECT_EQ(refused.GetNext(), CrossPlatformRandom(7).GetNext()) << "refusals leave the state alone";

    std::vector<std::uint8_t> empty;
    CrossPlatformRandom bytes(3);
    // Filling an empty buffer draws nothing, so the generator still matches a fresh one.
    bytes.NextBytes(&empty);
    EXPECT_EQ(bytes.GetNext(), CrossPlatformRandom(3).GetNext());
    EXPECT_THROW(bytes.NextBytes(nullptr), std::invalid_argument);
}

TEST(CrossPlatformRandom, NextBytesNeverDrawsTwoHundredFiftyFive) {
    std::vector<std::uint8_t> bytes(4096);
    CrossPlatformRandom(-12345).NextBytes(&bytes);
    for (const std::uint8_t byte : bytes) ASSERT_LT(byte, 255);
}

// A subclass that replaces Next(maxValue) changes every operation built on it.
TEST(CrossPlatformRandom, DerivedOperationsGoThroughTheVirtualBound) {
    class Fixed : public CrossPlatformRandom {
    public:
        Fixed() : CrossPlatformRandom(0) {}
        // Returning the highest allowed value reveals the bound a caller passed: 2147483646 means
        // Next() asked for 2147483647, 19 is 10 + (10 - 1), and 254 means bytes ask for 255.
        std::int32_t Next(std::int32_t maxValue) override { return maxValue - 1; }
        using CrossPlatformRandom::Next;
    };
    Fixed fixed;
    EXPECT_EQ(fixed.Next(), 2147483646);
    EXPECT_EQ(fixed.Next(10, 20), 19);
    std::vector<std::uint8_t> bytes(2);
    fixed.NextBytes(&bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{254, 254}));
}

// The names every player sees for these backend ids; a change here renames every stored player.
TEST(NameGenerator, BackendIdsKeepTheirNames) {
    struct Case {
        const char* id;
        const char* name;
    };
    for (const Case c : {Case{"", "Crazy Nemesis 8840"}, Case{"7D3A2B1C9E8F0A11", "Legendary Bear 4956"},
                         Case{"0000000000000001", "Magnificent Wildcat 4136"},
                         Case{"FFFFFFFFFFFFFFFF", "Legendary Snowball 8524"}}) {
        EXPECT_EQ(NameGenerator::GetDevicePlayerName(c.id), c.name) << c.id;
        EXPECT_EQ(NameGenerator::GetDevicePlayerName(c.id), NameGenerator::GetDevicePlayerName(c.id));
    }
    // The repeated word is kept on purpose in the expectations: dropping one copy would shift the
    // entries after it.
    EXPECT_EQ(NameGenerator::s_namePart1[12], "Frosty");
    EXPECT_EQ(NameGenerator::s_namePart1[22], "Frosty");
    EXPECT_EQ(NameGenerator::s_namePart1.back(), "Amazing");
    EXPECT_EQ(NameGenerator::s_namePart2.back(), "Alien");
}

}  // namespace
