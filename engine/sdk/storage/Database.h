#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::sdk {

// SQLite's connection and compiled statement; only the storage library's sources see behind them.
struct ConnectionHandle;
struct StatementHandle;

// A failed database operation; what() carries SQLite's message.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values reach SQLite only through Bind (never as SQL text). Used on the
// thread of its Database.
class Statement {
public:
    Statement(ConnectionHandle* db, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, in the order of the "?" in the SQL.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view value);
    // Advances to the next row; false when there is none left (the statement is then done, and
    // stays done: it never runs twice).
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Columns are numbered from 0.
    std::int64_t Int64(int column) const;
    std::string Text(int column) const;

private:
    void Check(int code) const;

    ConnectionHandle* m_db;
    StatementHandle* m_statement = nullptr;
    bool m_done = false;
};

// An SQLite connection in write-ahead-log mode, waiting up to a few seconds for another
// connection's lock. Used by one thread at a time.
class Database {
public:
    // Opens or creates the file (and its folder); throws DatabaseError when it cannot.
    explicit Database(const std::filesystem::path& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Runs fixed SQL text (schema, transactions). Never pass text built from input.
    void Execute(const char* fixedSql);
    Statement Prepare(std::string_view sql) { return Statement(m_db, sql); }

private:
    ConnectionHandle* m_db = nullptr;
};

// Runs a block in one transaction: committed when the block ends normally, rolled back when it
// throws.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void Commit();

private:
    Database& m_db;
    bool m_done = false;
};

}  // namespace engine::sdk
