/*
 * Keeps ranked boards in one SQL table and lets the database do the ranking. Submit writes a row
 * and gives it a rising `reached` number, which settles ties between equal values. Read numbers
 * the rows of a sorted page, while Find works out one member's position by counting the rows ahead
 * of it. SetUp must have run on the connection first, because the other methods need its table.
 */
#include "engine/sdk/storage/LeaderboardTable.h"

#include <algorithm>
#include <string_view>

namespace engine::sdk {
namespace {

// `reached` is one more than the highest in the whole table, so a later write ranks behind earlier
// equal values: two members at 500 with `reached` 7 and 8 keep that order. Without replace,
// sending an equal value again updates nothing and keeps the member's place. RETURNING gives a row
// only when an insert or update took place.
constexpr std::string_view kSubmit =
    "INSERT INTO ranked_values (realm, board, member, value, reached, stamp)"
    " VALUES (?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(reached), 0) + 1 FROM ranked_values), ?5)"
    " ON CONFLICT (realm, board, member) DO UPDATE"
    " SET value = excluded.value, reached = excluded.reached, stamp = excluded.stamp"
    " WHERE ?6 OR excluded.value > ranked_values.value"
    " RETURNING value";
// This order, the comparison in kFind and the index in SetUp must agree, or Find and Read would
// report different positions.
constexpr std::string_view kRead =
    "SELECT member, value, stamp FROM ranked_values WHERE realm = ?1 AND board = ?2"
    " ORDER BY value DESC, reached, member LIMIT ?3 OFFSET ?4";
// The count of rows ahead is the 0-based position: with two higher values and one equal value
// reached earlier, it is 3.
constexpr std::string_view kFind =
    "SELECT mine.value, mine.stamp,"
    " (SELECT COUNT(*) FROM ranked_values other"
    "  WHERE other.realm = mine.realm AND other.board = mine.board"
    "  AND (other.value > mine.value OR (other.value = mine.value AND"
    "   (other.reached < mine.reached OR (other.reached = mine.reached AND other.member < mine.member)))))"
    " FROM ranked_values mine WHERE mine.realm = ?1 AND mine.board = ?2 AND mine.member = ?3";
constexpr std::string_view kCount = "SELECT COUNT(*) FROM ranked_values WHERE realm = ?1 AND board = ?2";

}  // namespace

void LeaderboardTable::SetUp(Database& db) {
    db.Execute(
        "CREATE TABLE IF NOT EXISTS ranked_values ("
        " realm TEXT NOT NULL, board TEXT NOT NULL, member TEXT NOT NULL,"
        " value INTEGER NOT NULL, reached INTEGER NOT NULL, stamp INTEGER NOT NULL,"
        " PRIMARY KEY (realm, board, member));"
        "CREATE INDEX IF NOT EXISTS ranked_values_order"
        " ON ranked_values (realm, board, value DESC, reached, member);");
    // Compiled while the connection opens, so that no request a player waits for compiles them.
    for (const std::string_view sql : {kSubmit, kRead, kFind, kCount}) db.Compile(sql);
}

bool LeaderboardTable::Submit(const std::string& board, const std::string& member, std::int64_t value,
                              bool replace, std::int64_t stamp) {
    auto statement = m_db.Prepare(kSubmit);
    statement.Bind(1, m_realm).Bind(2, board).Bind(3, member).Bind(4, value).Bind(5, stamp);
    statement.Bind(6, std::int64_t{replace ? 1 : 0});
    // A row here means the value was written; none means the stored value was kept.
    const bool changed = statement.Step();
    statement.Run();
    return changed;
}

std::vector<RankedRow> LeaderboardTable::Read(const std::string& board, std::int64_t start,
                                              std::int64_t count) {
    auto statement = m_db.Prepare(kRead);
    statement.Bind(1, m_realm).Bind(2, board).Bind(3, count).Bind(4, start);
    std::vector<RankedRow> rows;
    while (statement.Step()) {
        // The size is taken before the row is added, so with `start` 20 the third row gets
        // position 22.
        rows.push_back(RankedRow{start + static_cast<std::int64_t>(rows.size()), statement.Text(0),
                                 statement.Int64(1), statement.Int64(2)});
    }
    return rows;
}

std::optional<RankedRow> LeaderboardTable::Find(const std::string& board, const std::string& member) {
    auto statement = m_db.Prepare(kFind);
    statement.Bind(1, m_realm).Bind(2, board).Bind(3, member);
    if (!statement.Step()) return std::nullopt;
    return RankedRow{statement.Int64(2), member, statement.Int64(0), statement.Int64(1)};
}

std::int64_t LeaderboardTable::Count(const std::string& board) {
    auto statement = m_db.Prepare(kCount);
    statement.Bind(1, m_realm).Bind(2, board);
    // COUNT gives one row even for an unknown board, so the result needs no check and is then 0.
    statement.Step();
    return statement.Int64(0);
}

std::int64_t LeaderboardTable::WindowStart(std::int64_t position, std::int64_t count, std::int64_t total) {
    // For position 5, count 4 and total 10 this gives 4, a window of 4 to 7. Position 9 gives 8,
    // which the next line pulls back to 6 so that the window ends at 9. A board shorter than the
    // window starts at 0.
    const std::int64_t centred = position - (count - 1) / 2;
    return std::max<std::int64_t>(0, std::min(centred, total - count));
}

}  // namespace engine::sdk
