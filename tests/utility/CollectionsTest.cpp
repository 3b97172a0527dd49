/*
 * Checks that a CircularBuffer keeps the newest items up to its size, refuses a size below one,
 * and fails an enumeration once the buffer has changed under it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "utility/CircularBuffer.h"

namespace {

using Tolvane::Ostrum::ArgumentError;
using Tolvane::Ostrum::Collections::CircularBuffer;

std::vector<int> Items(const CircularBuffer<int>& buffer) { return {buffer.begin(), buffer.end()}; }

TEST(CircularBuffer, KeepsTheNewestItemsOldestFirst) {
    struct Case {
        int size;
        std::vector<int> added;
        std::vector<int> expected;
    };
    // With size 3 and seven items, 1 to 4 are dropped in turn and 5, 6, 7 remain, so the buffer
    // wraps more than once. At size 1 each further add replaces the only item.
    const Case cases[] = {
        {3, {}, {}},
        {3, {1, 2}, {1, 2}},
        {3, {1, 2, 3}, {1, 2, 3}},
        {3, {1, 2, 3, 4}, {2, 3, 4}},
        {3, {1, 2, 3, 4, 5, 6, 7}, {5, 6, 7}},
        {1, {1, 2, 3}, {3}},
    };
    for (const Case& c : cases) {
        CircularBuffer<int> buffer(c.size);
        for (int item : c.added) buffer.Add(item);
        EXPECT_EQ(Items(buffer), c.expected) << "size " << c.size << ", " << c.added.size() << " added";
        EXPECT_EQ(buffer.Count(), static_cast<int>(c.expected.size()));
    }
}

TEST(CircularBuffer, ASizeBelowOneIsRefused) {
    for (int size : {0, -1}) {
        // A try block is used because the message and the parameter name are checked too, not just
        // the type of the exception.
        try {
            CircularBuffer<int> buffer(size);
            ADD_FAILURE() << "size " << size << " was accepted";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Size must be at least 1");
            EXPECT_EQ(e.paramName(), "size");
        }
    }
}

TEST(CircularBuffer, AnEnumerationThatMeetsAChangeFails) {
    CircularBuffer<int> full(2);
    full.Add(1);
    full.Add(2);
    // The first pass puts 11 in place of 1, and moving on to the next item must then throw.
    EXPECT_THROW(
        for (int item : full) full.Add(item + 10), std::logic_error) << "a wrapping add during the loop";

    CircularBuffer<int> growing(5);
    growing.Add(1);
    EXPECT_THROW(
        for (int item : growing) growing.Add(item), std::logic_error) << "an add that does not wrap";

    int seen = 0;
    for (int item : growing) seen += item;
    // The failed loop added one item before it threw, so the buffer holds 1 and 1; a second add
    // would make the sum 3.
    EXPECT_EQ(seen, 2) << "a fresh enumeration after the change reads the buffer as it now is";
}

}  // namespace
