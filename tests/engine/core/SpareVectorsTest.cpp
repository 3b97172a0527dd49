/*
 * Checks the reuse of vector storage: Keep empties a vector and holds on to its memory, and Lend
 * passes that memory to a vector that has none. What is kept is shared by the cases here, so each
 * lends out again all that it kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SpareVectors.h"

namespace engine {
namespace {

// A type of its own, so that no other user of the kept vectors shares them with this test.
struct Entry {
    std::string text;
};
using Spares = SpareVectors<Entry>;

TEST(SpareVectorsTest, KeptStorageGoesEmptiedToTheNextVectorWithNone) {
    std::vector<Entry> freed{{"a text long enough to live on the heap"}, {"b"}};
    const Entry* storage = freed.data();
    Spares::Keep(freed);
    EXPECT_TRUE(freed.empty());

    std::vector<Entry> fresh;
    Spares::Lend(fresh);
    EXPECT_TRUE(fresh.empty());
    // The same address shows that the memory itself was passed on, not a new allocation of equal
    // size.
    EXPECT_EQ(fresh.data(), storage);
    EXPECT_GE(fresh.capacity(), 2u);

    std::vector<Entry> next;
    Spares::Lend(next);
    EXPECT_EQ(next.capacity(), 0u) << "each kept vector is lent once";
}

TEST(SpareVectorsTest, AVectorWithStorageOfItsOwnKeepsIt) {
    std::vector<Entry> freed(3);
    Spares::Keep(freed);
    std::vector<Entry> owner{{"mine"}};
    const Entry* own = owner.data();
    Spares::Lend(owner);
    EXPECT_EQ(owner.data(), own);
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(owner.front().text, "mine");

    std::vector<Entry> fresh;
    Spares::Lend(fresh);
    EXPECT_GE(fresh.capacity(), 3u) << "the kept one still waits for a vector without storage";
}

TEST(SpareVectorsTest, KeepsNoMoreThanItsBound) {
    // Offers five more than the bound; the surplus must not be kept.
    for (std::size_t i = 0; i < Spares::kKept + 5; ++i) {
        std::vector<Entry> freed(1);
        Spares::Keep(freed);
    }
    std::size_t lent = 0;
    for (;;) {
        // Made anew on each turn, since a vector that already has storage is lent nothing.
        // Capacity 0 after Lend then means that none are left.
        std::vector<Entry> fresh;
        Spares::Lend(fresh);
        if (fresh.capacity() == 0) break;
        ++lent;
        ASSERT_LE(lent, Spares::kKept);
    }
    EXPECT_EQ(lent, Spares::kKept);
}

}  // namespace
}  // namespace engine
