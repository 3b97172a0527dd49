#include "engine/sdk/storage/Database.h"

#include "tests/engine/sdk/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::sdk {
namespace {

constexpr const char* kSelect = "SELECT name FROM things WHERE rank >= ?1 ORDER BY rank";
constexpr const char* kInsert = "INSERT INTO things (name, rank) VALUES (?1, ?2)";

// A connection compiles each SQL text once and hands the compiled statement out again: each use
// must start from its first row with nothing bound from the use before.
class DatabaseTest : public testing::Test {
protected:
    DatabaseTest() {
        db.Execute("CREATE TABLE things (name TEXT PRIMARY KEY, rank INTEGER NOT NULL)");
        for (const auto& [name, rank] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}}) {
            db.Prepare(kInsert).Bind(1, name).Bind(2, std::int64_t{rank}).Run();
        }
    }

    static std::vector<std::string> Names(Statement& statement) {
        std::vector<std::string> names;
        while (statement.Step()) names.push_back(statement.Text(0));
        return names;
    }

    test::SdkWorld env;
    Database db{env.folder.path() / "things.sqlite3"};
};

TEST_F(DatabaseTest, AReusedStatementStartsAfreshWhereverItsLastUseStopped) {
    {
        auto first = db.Prepare(kSelect);
        first.Bind(1, std::int64_t{1});
        ASSERT_TRUE(first.Step());  // left after its first row
    }
    auto again = db.Prepare(kSelect);
    again.Bind(1, std::int64_t{2});
    EXPECT_EQ(Names(again), (std::vector<std::string>{"b", "c"}));

    // Nothing bound: the parameter is NULL, not the last use's value, and no row compares to it.
    auto unbound = db.Prepare(kSelect);
    EXPECT_TRUE(Names(unbound).empty());
}

TEST_F(DatabaseTest, TwoUsesOfOneTextAtOnceReadIndependently) {
    auto outer = db.Prepare(kSelect);
    outer.Bind(1, std::int64_t{1});
    ASSERT_TRUE(outer.Step());
    EXPECT_EQ(outer.Text(0), "a");
    {
        auto inner = db.Prepare(kSelect);
        inner.Bind(1, std::int64_t{3});
        EXPECT_EQ(Names(inner), (std::vector<std::string>{"c"}));
    }
    EXPECT_EQ(Names(outer), (std::vector<std::string>{"b", "c"}));
}

TEST_F(DatabaseTest, AStatementThatFailedRunsAgainAndATransactionStillRollsBack) {
    EXPECT_THROW(db.Prepare(kInsert).Bind(1, "a").Bind(2, std::int64_t{9}).Run(), DatabaseError);
    db.Prepare(kInsert).Bind(1, "d").Bind(2, std::int64_t{4}).Run();
    try {
        Transaction transaction(db);
        db.Prepare(kInsert).Bind(1, "e").Bind(2, std::int64_t{5}).Run();
        db.Prepare(kInsert).Bind(1, "a").Bind(2, std::int64_t{6}).Run();
        transaction.Commit();
    } catch (const DatabaseError&) {
    }
    {
        Transaction transaction(db);
        db.Prepare(kInsert).Bind(1, "f").Bind(2, std::int64_t{6}).Run();
        transaction.Commit();
    }
    auto all = db.Prepare(kSelect);
    all.Bind(1, std::int64_t{0});
    EXPECT_EQ(Names(all), (std::vector<std::string>{"a", "b", "c", "d", "f"}));
}

}  // namespace
}  // namespace engine::sdk
