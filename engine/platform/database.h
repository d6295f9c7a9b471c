// The player's data file: one SQLite connection with crash-safe commits and cached prepared statements.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Opening a database failed. damaged() tells a file that cannot be used as ours (not a database, corrupt,
// unreadable, tables of the wrong shape) from a passing condition (busy, disk full, out of memory).
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& reason, bool damaged);
    bool damaged() const { return isDamage; }

private:
    bool isDamage;
};

// One compiled SQL statement, prepared once and kept by its database for reuse.
class Statement {
public:
    explicit Statement(sqlite3_stmt* handle);
    sqlite3_stmt* handle() const { return stmt.get(); }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* handle) const noexcept;
    };
    std::unique_ptr<sqlite3_stmt, Finalize> stmt;
};

// One use of a cached statement: bind (1-based), step, read columns (0-based). Resets the statement and clears
// its bindings when it goes out of scope, so no read stays open between uses. A statement that could not be
// prepared or bound fails every step with that code. Do not hold two uses of the same SQL at once.
class Query {
public:
    Query(sqlite3_stmt* statement, int code);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& BindInt(int index, std::int64_t value);
    Query& BindReal(int index, double value);
    Query& BindText(int index, std::string_view value);

    // Steps to the next row: true while there is one; false at the end or on a failure.
    bool Next();
    // Steps through the whole statement (a write or a pragma); true when it succeeded.
    bool Run();
    bool failed() const { return errorCode != 0; }
    // SQLite's result code of the failure, 0 while none.
    int error() const { return errorCode; }

    bool IsNull(int column) const;
    bool IsInteger(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

private:
    sqlite3_stmt* statement;
    int errorCode;
};

class Database {
public:
    // Opens or creates the file (":memory:" for a private in-memory database), checks it (our tables' shape,
    // SQLite's quick check) before changing anything, then sets WAL mode and creates missing tables.
    // Throws DatabaseError when it cannot.
    explicit Database(const std::string& path);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return filePath; }

    // The cached statement for this constant SQL, prepared on first use. Values go in through the Bind calls.
    Query Prepare(std::string_view sql) const;

    // Logs a failure of the running game's storage once per kind (a full disk must not flood the log).
    void ReportFailure(std::string_view action, int code) const;

    // What to do with a file found damaged after it was opened: move it (and its -wal and -shm) aside, saying
    // so in one line; true when it is gone from the path, so a fresh file can take its place.
    using SetAside = std::function<bool(const std::string& path, const std::string& reason)>;
    void OnDamage(SetAside setAside);
    // When `code` (of a read or write that has finished) says the file is damaged (corrupt, not a database)
    // and a handler is set: closes the file, lets the handler set it aside and opens a fresh one at the same
    // path. True when the fresh file is open, so the caller can try its read or write once more. The player's
    // values still readable in the damaged file (this session's earlier writes went there) are carried over to
    // the fresh one. A private in-memory database is never damaged this way; without a handler nothing happens.
    bool RecoverFromDamage(int code);
    // How many times a damaged file was replaced by a fresh one: what was read before may read otherwise now.
    std::uint64_t replacedFiles() const { return replacements; }

private:
    struct PrefsRow {
        std::string key;
        std::optional<std::int64_t> intValue;
        std::optional<std::string> stringValue;
    };

    // Opens, checks and sets up the file at filePath, as the constructor describes.
    void Open();
    // Every prefs row that still reads, up to the first damaged one.
    std::vector<PrefsRow> ReadablePrefs() const;
    // Writes the rows into this (fresh) file in one commit; false when it could not.
    bool WritePrefs(const std::vector<PrefsRow>& rows) const;

    struct Close {
        void operator()(sqlite3* handle) const noexcept;
    };

    std::string filePath;
    std::unique_ptr<sqlite3, Close> connection;
    // Declared after the connection so they are finalized before it closes.
    mutable std::map<std::string, Statement, std::less<>> statements;
    mutable std::set<int> reportedFailures;
    SetAside setAside;
    std::uint64_t replacements = 0;
};

}  // namespace engine
