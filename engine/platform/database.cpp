// The player's data file: one SQLite connection with crash-safe commits and cached prepared statements.
#include "engine/platform/database.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

// A second process holding the write lock (the game started twice) gets this long before a write gives up.
constexpr int BusyTimeoutMs = 1000;

struct Column {
    const char* name;
    const char* type;
    int primaryKey;
};

constexpr std::array<Column, 3> PrefsColumns{{
    {"key", "TEXT", 1},
    {"int_value", "INTEGER", 0},
    {"string_value", "TEXT", 0},
}};

constexpr std::array<Column, 4> QueueColumns{{
    {"id", "INTEGER", 1},
    {"status", "TEXT", 0},
    {"name", "TEXT", 0},
    {"created", "REAL", 0},
}};

// Conditions that pass by themselves; every other failure to open means the file cannot be used as ours.
bool IsPassing(int code) {
    switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT: return true;
        default: return false;
    }
}

[[noreturn]] void FailSetup(sqlite3* connection, int code) {
    const char* message = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    throw DatabaseError(Log::OneLine(message), !IsPassing(code & 0xff));
}

// Whether SQLite can still allocate: a private database answers a constant query.
bool MemoryIsFine() {
    sqlite3* raw = nullptr;
    const bool opened = sqlite3_open(":memory:", &raw) == SQLITE_OK;
    const bool answered = opened && sqlite3_exec(raw, "SELECT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return answered;
}

// A check of the file failed. A file's own bytes can make SQLite report "out of memory" (a schema or record
// claiming absurd sizes), which would refuse the player's start every time: when memory is otherwise fine,
// the file is to blame and counts as damaged.
[[noreturn]] void FailCheck(sqlite3* connection, int code) {
    if ((code & 0xff) == SQLITE_NOMEM && MemoryIsFine()) {
        throw DatabaseError(Log::OneLine(sqlite3_errmsg(connection)) + " while reading the file", true);
    }
    FailSetup(connection, code);
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Steps a constant setup statement (pragma or table creation) once, without keeping it.
void RunSetup(sqlite3* connection, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (code != SQLITE_OK) FailSetup(connection, code);
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    if (code != SQLITE_DONE) FailSetup(connection, code);
}

void CreateTables(sqlite3* connection) {
    RunSetup(connection, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, int_value INTEGER, string_value TEXT)");
    RunSetup(connection,
             "CREATE TABLE IF NOT EXISTS analytics_queue "
             "(id INTEGER PRIMARY KEY AUTOINCREMENT, status TEXT, name TEXT, created REAL)");
}

// Whether the data (and size) of the file at `path` reached the disk.
bool Synced(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

// A new player file is made whole under a name of its own and then moved to `path`, so the path never shows a
// half-made file, whatever stops the game on the way. While it has no other name nothing in it needs a journal
// or a sync: it is written straight, already in WAL mode with both tables, and synced once before the move
// (creating it in place took eight syncs). The folder is not synced: until the first value reaches the disk the
// file holds nothing a power cut could take, and SQLite syncs the folder when it first syncs the new -wal there.
// It never replaces a file another copy of the game made meanwhile. When anything on the way fails (or the file
// system cannot move without replacing), the path is left as it was and the caller creates the file there as
// before, reporting what fails. True when the file at `path` is the one just made.
bool BuildFresh(const std::string& path) {
    const std::string building = path + ".new-" + std::to_string(::getpid());
    bool built = false;
    {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(building.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> connection(raw, &sqlite3_close_v2);
        if (code == SQLITE_OK) {
            try {
                RunSetup(raw, "PRAGMA synchronous=OFF");
                RunSetup(raw, "PRAGMA journal_mode=OFF");
                RunSetup(raw, "BEGIN");
                CreateTables(raw);
                RunSetup(raw, "COMMIT");
                // From no journal, the switch only marks the header: no -wal is made until the file is opened.
                RunSetup(raw, "PRAGMA journal_mode=WAL");
                built = true;
            } catch (const DatabaseError&) {
            }
        }
    }
    const bool moved = built && Synced(building) &&
                       ::renameat2(AT_FDCWD, building.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    if (!moved) ::unlink(building.c_str());
    return moved;
}

// A file of ours whose table has other columns than we write would fail later on every use: refuse it now.
template <std::size_t N>
void CheckShape(sqlite3* connection, const char* pragma, const char* table, const std::array<Column, N>& expected) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, pragma, -1, &raw, nullptr);
    const Statement statement(raw);
    if (code != SQLITE_OK) FailCheck(connection, code);
    std::size_t count = 0;
    bool matches = true;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        if (count < N) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            const Column& column = expected[count];
            matches = matches && name && type && std::string_view(name) == column.name &&
                      Upper(type) == column.type && sqlite3_column_int(raw, 5) == column.primaryKey;
        }
        ++count;
    }
    if (code != SQLITE_DONE) FailCheck(connection, code);
    // A missing table is created afterwards.
    if (count == 0) return;
    if (!matches || count != N) throw DatabaseError(std::string("table ") + table + " has the wrong shape", true);
}

// SQLite's full integrity check (b-tree pages, records, and every index against its table; a few
// milliseconds on a player-sized file): damage that reading our own tables would not show yet. The quicker
// check skips the indexes, and a damaged key index would make every later read of a key fail.
void CheckIntegrity(sqlite3* connection) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(connection, "PRAGMA integrity_check(1)", -1, &raw, nullptr);
    const Statement statement(raw);
    if (code != SQLITE_OK) FailCheck(connection, code);
    code = sqlite3_step(raw);
    if (code != SQLITE_ROW) FailCheck(connection, code);
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    const std::string problem = answer ? answer : "no answer";
    // SQLite's text of the damage can run over several lines; the message is one.
    if (problem != "ok") throw DatabaseError("integrity check: " + Log::OneLine(problem), true);
}

// A header whose write version is beyond what SQLite knows makes it open a writable file for reading only: every
// write would fail, at every start. No file of ours says so: it is damaged. (A file without write permission is
// read-only too, and stays the player's to fix.)
void CheckWritable(sqlite3* connection, const std::string& path) {
    if (sqlite3_db_readonly(connection, "main") != 1 || ::access(path.c_str(), W_OK) != 0) return;
    throw DatabaseError("SQLite will only read it (its header names an unknown file format version)", true);
}

// Whether a result code says the file itself is damaged (as opposed to busy, full or misused).
bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

DatabaseError::DatabaseError(const std::string& reason, bool damaged) : std::runtime_error(reason), isDamage(damaged) {}

Statement::Statement(sqlite3_stmt* handle) : stmt(handle) {}

void Statement::Finalize::operator()(sqlite3_stmt* handle) const noexcept { sqlite3_finalize(handle); }

Query::Query(sqlite3_stmt* statement, int code) : statement(statement), errorCode(code) {}

Query::~Query() {
    if (!statement) return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

Query& Query::BindInt(int index, std::int64_t value) {
    if (!failed()) errorCode = sqlite3_bind_int64(statement, index, value);
    return *this;
}

Query& Query::BindReal(int index, double value) {
    if (!failed()) errorCode = sqlite3_bind_double(statement, index, value);
    return *this;
}

Query& Query::BindText(int index, std::string_view value) {
    // SQLite wants a non-null pointer for an empty text, or it binds NULL.
    const char* data = value.empty() ? "" : value.data();
    if (!failed()) errorCode = sqlite3_bind_text64(statement, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

bool Query::Next() {
    if (failed()) return false;
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) errorCode = code;
    return false;
}

bool Query::Run() {
    while (Next()) {
    }
    return !failed();
}

bool Query::IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

bool Query::IsInteger(int column) const { return sqlite3_column_type(statement, column) == SQLITE_INTEGER; }

std::int64_t Query::Int(int column) const { return sqlite3_column_int64(statement, column); }

double Query::Real(int column) const { return sqlite3_column_double(statement, column); }

std::string Query::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void Database::Close::operator()(sqlite3* handle) const noexcept {
    // close_v2 waits for statements still alive (a moved-from cache) instead of failing.
    sqlite3_close_v2(handle);
}

Database::Database(const std::string& path) : filePath(path) { Open(); }

void Database::Open() {
    struct stat existing{};
    const bool missing = filePath != ":memory:" && ::stat(filePath.c_str(), &existing) != 0 && errno == ENOENT;
    // A file just made needs none of the checks and settings below but the connection's own.
    const bool madeNow = missing && BuildFresh(filePath);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(filePath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection.reset(raw);
    if (code != SQLITE_OK) FailSetup(raw, code);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    if (madeNow) {
        RunSetup(raw, "PRAGMA synchronous=NORMAL");
        return;
    }
    // Every check reads only, and a refused file is not checkpointed on close (which would fold its -wal into
    // it and delete the -wal and -shm), so it is set aside together with them exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CheckShape(raw, "PRAGMA table_info(prefs)", "prefs", PrefsColumns);
    CheckShape(raw, "PRAGMA table_info(analytics_queue)", "analytics_queue", QueueColumns);
    CheckIntegrity(raw);
    CheckWritable(raw, filePath);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL with synchronous=NORMAL: every commit survives the game being killed; only a power cut may lose the
    // last few, and never leaves a torn file.
    RunSetup(raw, "PRAGMA journal_mode=WAL");
    RunSetup(raw, "PRAGMA synchronous=NORMAL");
    CreateTables(raw);
}

Database::~Database() = default;
Database::Database(Database&& other) noexcept = default;
Database& Database::operator=(Database&& other) noexcept = default;

Query Database::Prepare(std::string_view sql) const {
    if (!connection) return Query(nullptr, SQLITE_MISUSE);
    auto found = statements.find(sql);
    if (found == statements.end()) {
        sqlite3_stmt* raw = nullptr;
        if (sql.size() > static_cast<std::size_t>(INT_MAX)) return Query(nullptr, SQLITE_TOOBIG);
        const int code = sqlite3_prepare_v3(connection.get(), sql.data(), static_cast<int>(sql.size()),
                                            SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // A failed preparation (schema busy, out of memory) is not cached: the next use tries again.
        if (code != SQLITE_OK) {
            const Statement discard(raw);
            return Query(nullptr, code);
        }
        found = statements.emplace(std::string(sql), Statement(raw)).first;
    }
    return Query(found->second.handle(), SQLITE_OK);
}

void Database::OnDamage(SetAside handler) { setAside = std::move(handler); }

bool Database::RecoverFromDamage(int code) {
    if (!IsDamageCode(code) || !setAside || !connection) return false;
    const std::string reason = Log::OneLine(sqlite3_errmsg(connection.get()));
    // Damage often sits in one table or index while the values still read: without them the player would lose
    // everything written since the start, not only what the damage took.
    const std::vector<PrefsRow> salvaged = ReadablePrefs();
    // Closed as found: no checkpoint folds the -wal into the damaged file on the way out.
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    statements.clear();
    connection.reset();
    if (!setAside(filePath, reason)) return false;
    ++replacements;
    try {
        Open();
    } catch (const DatabaseError& e) {
        connection.reset();
        Log::Error("player data '" + filePath + "': cannot create a fresh file: " + e.what());
        return false;
    }
    reportedFailures.clear();
    if (!WritePrefs(salvaged)) {
        Log::Error("player data '" + filePath + "': could not carry the readable values over to the fresh file: " +
                   Log::OneLine(sqlite3_errmsg(connection.get())));
    }
    return true;
}

std::vector<Database::PrefsRow> Database::ReadablePrefs() const {
    std::vector<PrefsRow> rows;
    // A full table scan: a damaged key index does not stand in its way.
    Query query = Prepare("SELECT key, int_value, string_value FROM prefs NOT INDEXED");
    while (query.Next()) {
        if (query.IsNull(0)) continue;
        PrefsRow row{query.Text(0), std::nullopt, std::nullopt};
        if (query.IsInteger(1)) row.intValue = query.Int(1);
        if (!query.IsNull(2)) row.stringValue = query.Text(2);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool Database::WritePrefs(const std::vector<PrefsRow>& rows) const {
    if (rows.empty()) return true;
    if (!Prepare("BEGIN").Run()) return false;
    for (const PrefsRow& row : rows) {
        Query insert = Prepare("INSERT OR REPLACE INTO prefs (key, int_value, string_value) VALUES (?1, ?2, ?3)");
        insert.BindText(1, row.key);
        if (row.intValue) insert.BindInt(2, *row.intValue);
        if (row.stringValue) insert.BindText(3, *row.stringValue);
        if (!insert.Run()) {
            Prepare("ROLLBACK").Run();
            return false;
        }
    }
    return Prepare("COMMIT").Run();
}

void Database::ReportFailure(std::string_view action, int code) const {
    if (code == SQLITE_OK || !reportedFailures.insert(code & 0xff).second) return;
    std::string text = "player data '" + filePath + "': could not " + std::string(action) + ": ";
    text += Log::OneLine(connection ? sqlite3_errmsg(connection.get()) : sqlite3_errstr(code));
    text += " (later failures of this kind are not logged)";
    Log::Error(text);
}

}  // namespace engine
