/*
 * Compares string hashes with fixed values, one of them for text with non-ASCII bytes.
 */
#include "engine/math/StableHash.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Frozen values: stored data depends on them.
TEST(StableHash, MatchesPinnedValues) {
    const std::pair<std::string_view, uint32_t> cases[] = {
        {"", 2166136261u},
        {"a", 0xE40C292Cu},
        {"foobar", 0xBF9CF968u},
        {"snowfight", 0xE592C6CCu},
        {"bonhomme de neige \xC3\xA9", 0xA647EE1Fu},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StableHash32(text), expected) << text;
    }
    // The explicit length keeps the zero byte in the view; a hash that skipped it would give both
    // texts one value.
    EXPECT_NE(StableHash32(std::string_view("a\0b", 3)), StableHash32("ab"));
}

}  // namespace
}  // namespace engine
