#include "engine/sdk/storage/Database.h"

#include <sqlite3.h>

#include <string>

namespace engine::sdk {
namespace {

constexpr int BusyTimeoutMilliseconds = 5000;

// The handles are SQLite's own pointers under names of ours, so the header needs no SQLite type.
sqlite3* Native(ConnectionHandle* db) { return reinterpret_cast<sqlite3*>(db); }
sqlite3_stmt* Native(StatementHandle* statement) { return reinterpret_cast<sqlite3_stmt*>(statement); }

}  // namespace

Statement::Statement(ConnectionHandle* db, std::string_view sql) : m_db(db) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(Native(m_db), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    m_statement = reinterpret_cast<StatementHandle*>(statement);
    Check(code);
}

Statement::~Statement() { sqlite3_finalize(Native(m_statement)); }

void Statement::Check(int code) const {
    if (code != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(Native(m_db)));
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(Native(m_statement), index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    Check(sqlite3_bind_text64(Native(m_statement), index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

bool Statement::Step() {
    if (m_done) return false;
    const int code = sqlite3_step(Native(m_statement));
    if (code == SQLITE_ROW) return true;
    m_done = true;
    if (code == SQLITE_DONE) return false;
    throw DatabaseError(sqlite3_errmsg(Native(m_db)));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int64(int column) const { return sqlite3_column_int64(Native(m_statement), column); }

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(Native(m_statement), column);
    const int bytes = sqlite3_column_bytes(Native(m_statement), column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), bytes);
}

Database::Database(const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    if (code != SQLITE_OK) {
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        throw DatabaseError(path.string() + ": " + message);
    }
    m_db = reinterpret_cast<ConnectionHandle*>(db);
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
}

Database::~Database() { sqlite3_close(Native(m_db)); }

void Database::Execute(const char* fixedSql) {
    char* error = nullptr;
    if (sqlite3_exec(Native(m_db), fixedSql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(Native(m_db));
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

Transaction::Transaction(Database& db) : m_db(db) { m_db.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (m_done) return;
    try {
        m_db.Execute("ROLLBACK");
    } catch (const DatabaseError&) {
        // Nothing more to undo: SQLite has already ended the transaction.
    }
}

void Transaction::Commit() {
    m_db.Execute("COMMIT");
    m_done = true;
}

}  // namespace engine::sdk
