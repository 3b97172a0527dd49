#pragma once

#include <string>

#include "engine/sdk/backend/BackendRecords.h"
#include "engine/sdk/storage/Database.h"

namespace engine::sdk {

// The backend's accounts: one player id per (title, device id). Worker thread only.
class BackendAccounts {
public:
    static void CreateSchema(Database& db);

    BackendAccounts(Database& db, std::string titleId) : m_db(db), m_titleId(std::move(titleId)) {}

    // The account of `deviceId`, created first when `create` is set and there is none.
    BackendOutcome<LoginResult> Login(const std::string& deviceId, bool create);

private:
    std::string NewPlayerId();

    Database& m_db;
    std::string m_titleId;
};

}  // namespace engine::sdk
