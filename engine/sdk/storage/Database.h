#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// SQLite's connection and compiled statement; only the storage library's sources see behind them.
struct ConnectionHandle;
struct StatementHandle;

// A failed database operation; what() carries SQLite's message.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database;

// One prepared statement. Values reach SQLite only through Bind (never as SQL text). Used on the
// thread of its Database, which it must not outlive.
class Statement {
public:
    Statement(Database& db, std::string_view sql);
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

    Database& m_db;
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

    // Runs fixed SQL text (schema, pragmas), which may hold several statements. Never pass text
    // built from input.
    void Execute(const char* fixedSql);
    // The same SQL text is compiled once per connection: compiling is most of what a small
    // query costs.
    Statement Prepare(std::string_view sql) { return Statement(*this, sql); }
    // Compiles `sql` ahead of its first Prepare.
    void Compile(std::string_view sql) { GiveBack(TakeCompiled(sql)); }

private:
    friend class Statement;

    struct Compiled {
        std::string sql;
        StatementHandle* statement;
    };

    // A compiled statement of `sql` that no Statement holds, or a new one.
    StatementHandle* TakeCompiled(std::string_view sql);
    // Back from a Statement, reset and with its values unbound.
    void GiveBack(StatementHandle* statement);

    ConnectionHandle* m_db = nullptr;
    std::vector<Compiled> m_idle;  // few: the storage code's fixed SQL texts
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
