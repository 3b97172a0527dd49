#pragma once

#include <string>
#include <variant>

#include "engine/sdk/headsetplatform/HeadsetRecords.h"
#include "engine/sdk/storage/Database.h"
#include "engine/sdk/storage/LeaderboardTable.h"

namespace engine::sdk {

// The headset platform's users and leaderboards in the shared database. Worker thread only.
class HeadsetStore {
public:
    template <class T>
    using Outcome = std::variant<T, HeadsetError>;

    static void CreateSchema(Database& db);

    HeadsetStore(Database& db, std::string appId) : m_db(db), m_appId(std::move(appId)) {}

    // The user of `name`, made (with a new random id) the first time.
    HeadsetUser User(const std::string& name);
    Outcome<HeadsetEntryList> Entries(const std::string& board, int limit, LeaderboardFilterType filter,
                                      LeaderboardStartAt startAt, const std::string& viewerName);
    // Whether the stored score changed: only a higher one replaces it, unless `forceUpdate`.
    bool Write(const std::string& board, std::int64_t score, bool forceUpdate, const std::string& viewerName);

private:
    HeadsetEntryList Entries(const std::vector<RankedRow>& rows);
    std::string Realm() const { return "headset:" + m_appId; }

    Database& m_db;
    std::string m_appId;
};

}  // namespace engine::sdk
