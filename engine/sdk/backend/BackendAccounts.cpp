/*
 * Finds or creates the player id that belongs to a device within one title, using a single SQLite
 * table. Login does the lookup and the insert in one transaction, and needs CreateSchema to have
 * run on the database first.
 */
#include "engine/sdk/backend/BackendAccounts.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace engine::sdk {

void BackendAccounts::CreateSchema(Database& db) {
    // Harmless on an existing database. The primary key allows one account per title and device,
    // so the same device gets separate players in two titles.
    db.Execute(
        "CREATE TABLE IF NOT EXISTS backend_accounts ("
        " title_id TEXT NOT NULL, device_id TEXT NOT NULL, player_id TEXT NOT NULL UNIQUE,"
        " created INTEGER NOT NULL, PRIMARY KEY (title_id, device_id))");
}

BackendOutcome<LoginResult> BackendAccounts::Login(const std::string& deviceId, bool create) {
    Transaction transaction(m_db);
    auto find = m_db.Prepare("SELECT player_id FROM backend_accounts WHERE title_id = ?1 AND device_id = ?2");
    find.Bind(1, m_titleId).Bind(2, deviceId);
    if (find.Step()) return LoginResult{find.Text(0), false};
    // Returns before anything is inserted, so an unknown device leaves no trace.
    if (!create) return BackendError{400, "AccountNotFound", "User not found"};

    const std::string playerId = NewPlayerId();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    auto insert = m_db.Prepare(
        "INSERT INTO backend_accounts (title_id, device_id, player_id, created) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, m_titleId).Bind(2, deviceId).Bind(3, playerId).Bind(4, std::int64_t{now.count()});
    // Should a new id equal an existing one, the UNIQUE constraint refuses the row rather than
    // letting two devices share a player.
    insert.Run();
    transaction.Commit();
    return LoginResult{playerId, true};
}

// Sixteen upper-case hexadecimal digits, the form of the backend's own player ids.
std::string BackendAccounts::NewPlayerId() {
    std::random_device source;
    // Two 32-bit draws fill the high and low halves.
    const std::uint64_t bits = (std::uint64_t{source()} << 32) | source();
    // Sixteen digits and the terminator. Small values are zero-padded: 0xAB gives
    // "00000000000000AB".
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
    return text;
}

}  // namespace engine::sdk
