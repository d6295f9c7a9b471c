// Opening a player's data file and writing one value through our profile, beside the same work done with
// SQLite alone (the profile's checks and settings, its schema, one upsert), in the same process.
#include "engine/platform/player_prefs.h"
#include "engine/platform/profile.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace coaster_bench {
namespace {

// Wipes whatever an interrupted run left under this name, so a benchmark starts without old data.
// Two callers must not share a name, or one would delete the other's files.
std::filesystem::path FreshFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_PlayerDataOpenWrite_Ours(benchmark::State& state) {
    // Made once, outside the timed loop: the first iteration meets an empty folder, the later ones
    // what earlier iterations left in it.
    const std::filesystem::path folder = FreshFolder("coaster-bench-profile");
    for (auto _ : state) {
        auto opened = engine::Profile::Open(folder, "bench");
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
            return;
        }
        // Declared after `opened`, so it is destroyed first, while the profile it refers to still
        // exists.
        const engine::Profile::Binding use(**opened);
        engine::PlayerPrefs::SetInt("Currency", static_cast<int>(state.iterations()));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerDataOpenWrite_Ours)->Unit(benchmark::kMicrosecond);

void BM_PlayerDataOpenWrite_Sqlite(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder("coaster-bench-sqlite");
    const std::string file = (folder / "player-bench.db").string();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            // The error text belongs to the handle, so it is read before the close.
            sqlite3_close(db);
            return;
        }
        // integrity_check(1) stops at the first problem found. WAL mode stays with the database
        // file, but synchronous belongs to the connection and has to be set at each open.
        sqlite3_exec(db,
                     "PRAGMA integrity_check(1);"
                     "PRAGMA journal_mode=WAL;"
                     "PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, int_value INTEGER, string_value TEXT);"
                     "CREATE TABLE IF NOT EXISTS analytics_queue (id INTEGER PRIMARY KEY AUTOINCREMENT, status TEXT,"
                     " name TEXT, created REAL);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* upsert = nullptr;
        // The first iteration inserts the row; later ones hit the primary key and take the update
        // branch.
        sqlite3_prepare_v2(db, "INSERT INTO prefs(key, int_value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, string_value = NULL",
                           -1, &upsert, nullptr);
        sqlite3_bind_text(upsert, 1, "Currency", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(state.iterations()));
        sqlite3_step(upsert);
        // An unfinalized statement would make sqlite3_close return SQLITE_BUSY and leave the
        // connection open.
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerDataOpenWrite_Sqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace coaster_bench
