#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/storage/Database.h"

namespace engine::sdk {

// One row of a ranked board: its 0-based position, who holds it, the value and when it was set
// (seconds since the Unix epoch).
struct RankedRow {
    std::int64_t position = 0;
    std::string member;
    std::int64_t value = 0;
    std::int64_t stamp = 0;
};

// The ranked boards of every stand-in, in one table of the shared database. A realm keeps one
// service's boards apart from another's ("backend:<title>", "headset:<app>"). Boards rank by
// value, highest first; equal values keep the order in which they were reached, then the member
// text. Worker thread only (the thread of the Database).
class LeaderboardTable {
public:
    // Readies a connection as it opens: the table, and its queries compiled.
    static void SetUp(Database& db);

    LeaderboardTable(Database& db, std::string realm) : m_db(db), m_realm(std::move(realm)) {}

    // Stores `value` for `member` when the member has none yet, when it is higher than the stored
    // one, or always when `replace`. Returns whether the stored value changed.
    bool Submit(const std::string& board, const std::string& member, std::int64_t value, bool replace,
                std::int64_t stamp);
    // Up to `count` rows from position `start` on.
    std::vector<RankedRow> Read(const std::string& board, std::int64_t start, std::int64_t count);
    std::optional<RankedRow> Find(const std::string& board, const std::string& member);
    std::int64_t Count(const std::string& board);

    // The first position of a window of `count` rows around `position` among `total` rows: the
    // position sits in the middle (earlier when `count` is even), the window kept inside the board.
    static std::int64_t WindowStart(std::int64_t position, std::int64_t count, std::int64_t total);

private:
    Database& m_db;
    std::string m_realm;
};

}  // namespace engine::sdk
