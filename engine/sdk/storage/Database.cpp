/*
 * Wraps an SQLite connection, its compiled statements and its transactions, and turns SQLite's
 * error codes into DatabaseError. A Statement borrows a compiled handle from its Database and
 * gives it back when destroyed, so the next use of the same SQL text skips compiling. The
 * connection and its idle list are shared without locks, which is why one thread at a time may use
 * them. Each Statement must be gone before its Database is.
 */
#include "engine/sdk/storage/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace engine::sdk {
namespace {

constexpr int BusyTimeoutMilliseconds = 5000;

// The handles are SQLite's own pointers under names of ours, so the header needs no SQLite type.
sqlite3* Native(ConnectionHandle* db) { return reinterpret_cast<sqlite3*>(db); }
sqlite3_stmt* Native(StatementHandle* statement) { return reinterpret_cast<sqlite3_stmt*>(statement); }

}  // namespace

Statement::Statement(Database& db, std::string_view sql) : m_db(db), m_statement(db.TakeCompiled(sql)) {}

Statement::~Statement() { m_db.GiveBack(m_statement); }

void Statement::Check(int code) const {
    if (code != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(Native(m_db.m_db)));
}

// Binding belongs before the first Step: SQLite refuses it on a statement that is still running,
// and Check then throws.
Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(Native(m_statement), index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller may pass a temporary
    // string.
    Check(sqlite3_bind_text64(Native(m_statement), index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

bool Statement::Step() {
    // Stepping a finished statement would make SQLite start it over, and an INSERT would run a
    // second time.
    if (m_done) return false;
    const int code = sqlite3_step(Native(m_statement));
    if (code == SQLITE_ROW) return true;
    // Set before the error is thrown as well, so a failed statement is not retried.
    m_done = true;
    if (code == SQLITE_DONE) return false;
    throw DatabaseError(sqlite3_errmsg(Native(m_db.m_db)));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int64(int column) const { return sqlite3_column_int64(Native(m_statement), column); }

std::string Statement::Text(int column) const {
    // The text is fetched before its length, because fetching may convert the value and change its
    // size in bytes. NULL reads as an empty string.
    const auto* text = sqlite3_column_text(Native(m_statement), column);
    const int bytes = sqlite3_column_bytes(Native(m_statement), column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), bytes);
}

Database::Database(const std::filesystem::path& path) {
    // A folder that cannot be made is not reported here; opening the file then fails and names the
    // path.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    if (code != SQLITE_OK) {
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        // A failed open can still leave a handle to close. The message belongs to that handle, so
        // it is copied first.
        sqlite3_close(db);
        throw DatabaseError(path.string() + ": " + message);
    }
    m_db = reinterpret_cast<ConnectionHandle*>(db);
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
}

Database::~Database() {
    // SQLite will not close a connection that still has unfinalized statements.
    for (const Compiled& compiled : m_idle) sqlite3_finalize(Native(compiled.statement));
    sqlite3_close(Native(m_db));
}

StatementHandle* Database::TakeCompiled(std::string_view sql) {
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->sql != sql) continue;
        StatementHandle* statement = it->statement;
        // Off the list while in use, so two live Statements with the same SQL get separate handles
        // and do not disturb each other's rows.
        m_idle.erase(it);
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(Native(m_db), sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw DatabaseError(sqlite3_errmsg(Native(m_db)));
    }
    return reinterpret_cast<StatementHandle*>(statement);
}

void Database::GiveBack(StatementHandle* statement) {
    sqlite3_stmt* native = Native(statement);
    // A step's failure was reported by the step; the statement itself is fine to run again.
    sqlite3_reset(native);
    sqlite3_clear_bindings(native);
    const char* sql = sqlite3_sql(native);
    const bool held = std::any_of(m_idle.begin(), m_idle.end(), [&](const Compiled& c) { return c.sql == sql; });
    // Happens when two Statements of the same SQL were alive together: the first one returned is
    // kept and the second is freed, leaving one idle handle per text.
    if (held) {
        sqlite3_finalize(native);
        return;
    }
    m_idle.push_back(Compiled{sql, statement});
}

void Database::Execute(const char* fixedSql) {
    char* error = nullptr;
    if (sqlite3_exec(Native(m_db), fixedSql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(Native(m_db));
        // SQLite allocated this text, so it is copied and freed before the throw.
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

// IMMEDIATE takes the write lock at the start, so what the block reads cannot be changed by
// another connection before it writes. SQLite does not nest BEGIN, so opening a second Transaction
// on the same connection throws.
Transaction::Transaction(Database& db) : m_db(db) { m_db.Prepare("BEGIN IMMEDIATE").Run(); }

Transaction::~Transaction() {
    if (m_done) return;
    // A destructor that runs while another exception unwinds must not throw, or the program ends.
    try {
        m_db.Prepare("ROLLBACK").Run();
    } catch (const DatabaseError&) {
        // Nothing more to undo: SQLite has already ended the transaction.
    }
}

void Transaction::Commit() {
    m_db.Prepare("COMMIT").Run();
    // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}

}  // namespace engine::sdk
