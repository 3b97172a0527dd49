/*
 * Gives each user name a lasting random id and keeps that user's scores on leaderboards in the
 * SQLite database. A score row names its user by that id written as decimal text: Write and the
 * public Entries get it from User, and the private Entries turns it back into a name. Because both
 * go through User, even reading a board can add a row for the viewer. CreateSchema has to run on
 * the database before the other methods, and the application id in Realm() is handed to the table
 * with every access.
 */
#include "engine/sdk/headsetplatform/HeadsetStore.h"

#include <random>


namespace engine::sdk {
namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void HeadsetStore::CreateSchema(Database& db) {
    db.Execute(
        "CREATE TABLE IF NOT EXISTS headset_users ("
        " name TEXT NOT NULL PRIMARY KEY, user_id INTEGER NOT NULL UNIQUE)");
    LeaderboardTable::SetUp(db);
}

HeadsetUser HeadsetStore::User(const std::string& name) {
    // Opened before the look-up, so two connections cannot both miss the name and then both insert
    // it.
    Transaction transaction(m_db);
    auto find = m_db.Prepare("SELECT user_id FROM headset_users WHERE name = ?1");
    find.Bind(1, name);
    // Leaving here without Commit rolls back a transaction that wrote nothing; `find` is destroyed
    // first, so it is reset before the rollback.
    if (find.Step()) return HeadsetUser{static_cast<std::uint64_t>(find.Int64(0)), name};

    std::random_device source;
    // The shift clears the top bit, so the id fits SQLite's signed 64-bit integer. An id already
    // taken would break the UNIQUE column, and Run would throw.
    const std::uint64_t id = ((std::uint64_t{source()} << 32) | source()) >> 1;  // positive when stored
    auto insert = m_db.Prepare("INSERT INTO headset_users (name, user_id) VALUES (?1, ?2)");
    insert.Bind(1, name).Bind(2, static_cast<std::int64_t>(id));
    insert.Run();
    transaction.Commit();
    return HeadsetUser{id, name};
}

HeadsetStore::Outcome<HeadsetEntryList> HeadsetStore::Entries(const std::string& board, int limit,
                                                              LeaderboardFilterType filter,
                                                              LeaderboardStartAt startAt,
                                                              const std::string& viewerName) {
    if (limit < 1 || limit > 100) return HeadsetError{400, "limit must be between 1 and 100"};
    LeaderboardTable table(m_db, Realm());
    const std::string viewer = std::to_string(User(viewerName).ID);
    const auto mine = table.Find(board, viewer);
    // Nobody else is a friend here: the friends filter reads the viewer's own row.
    if (filter == LeaderboardFilterType::Friends) {
        return mine ? Entries(std::vector<RankedRow>{*mine}) : HeadsetEntryList{};
    }
    // CenteredOnViewerOrTop without a row of the viewer's falls through to the top, as does
    // Unknown.
    const bool centred = startAt == LeaderboardStartAt::CenteredOnViewer ||
                         (startAt == LeaderboardStartAt::CenteredOnViewerOrTop && mine);
    if (!centred) return Entries(table.Read(board, 0, limit));
    if (!mine) return HeadsetEntryList{};
    return Entries(table.Read(board, LeaderboardTable::WindowStart(mine->position, limit, table.Count(board)), limit));
}

bool HeadsetStore::Write(const std::string& board, std::int64_t score, bool forceUpdate,
                         const std::string& viewerName) {
    LeaderboardTable table(m_db, Realm());
    return table.Submit(board, std::to_string(User(viewerName).ID), score, forceUpdate, Now());
}

HeadsetEntryList HeadsetStore::Entries(const std::vector<RankedRow>& rows) {
    HeadsetEntryList entries;
    for (const auto& row : rows) {
        auto find = m_db.Prepare("SELECT name FROM headset_users WHERE user_id = ?1");
        // The same cast as in User, so the number matches the stored column.
        find.Bind(1, static_cast<std::int64_t>(std::stoull(row.member)));
        HeadsetUser user{std::stoull(row.member), find.Step() ? find.Text(0) : std::string()};
        // Positions count from 0 and ranks from 1, so position 0 becomes rank 1. A member without
        // a user row keeps its entry, with an empty name.
        entries.push_back(HeadsetLeaderboardEntry{static_cast<int>(row.position + 1), row.value,
                                                  std::chrono::system_clock::time_point(std::chrono::seconds(row.stamp)),
                                                  std::move(user)});
    }
    return entries;
}

}  // namespace engine::sdk
