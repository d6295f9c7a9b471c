// A real player file with one byte of its key index changed: SQLite's quick check passes it, but every read of
// a key fails as "malformed". Found at open or by a later read or write, it is set aside and nothing is lost.
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/database.h"
#include "engine/platform/profile.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using coaster_test::TempFolder;
using coaster_test::TraceCapture;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A plain connection, as another tool would open the file.
class Raw {
public:
    explicit Raw(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~Raw() { sqlite3_close(db); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    // The first column of the first row as text, or the error's code as "error N".
    std::string One(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return "error prepare";
        const int code = sqlite3_step(statement);
        std::string answer;
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            answer = text ? text : "null";
        } else if (code != SQLITE_DONE) {
            answer = "error " + std::to_string(code & 0xff);
        }
        sqlite3_finalize(statement);
        return answer;
    }

private:
    sqlite3* db = nullptr;
};

// The game's own file, with the values a player of a few levels has.
fs::path MakePlayerFile(const fs::path& folder) {
    const auto opened = Profile::Open(folder, "p1");
    EXPECT_TRUE(opened.ok()) << opened.error();
    if (!opened) return {};
    const auto& profile = *opened;
    for (const auto& [key, value] : {std::pair{"PlayerLevel", 3}, {"Currency", 38}, {"PlayerPlayCount", 5}, {"Vibration", 1}}) {
        profile->prefs().SetInt(key, value);
    }
    return profile->path();
}

struct Flip {
    std::size_t offset;
    char mask;
};

// A one-bit change in the key index's page that quick_check misses, integrity_check finds, and a read and a
// write of a key trip over.
std::optional<Flip> FindIndexFlip(const fs::path& file) {
    int page = 0;
    int pageSize = 0;
    {
        const Raw raw(file);
        page = std::stoi(raw.One("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
        pageSize = std::stoi(raw.One("PRAGMA page_size"));
    }
    const std::string original = ReadFile(file);
    const fs::path probe = file.parent_path() / "probe.db";
    // The cells sit at the end of the page.
    for (std::size_t offset = static_cast<std::size_t>(page) * pageSize; offset-- > static_cast<std::size_t>(page - 1) * pageSize;) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = original;
            bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit));
            WriteFile(probe, bytes);
            const Raw raw(probe);
            if (raw.One("PRAGMA quick_check") == "ok" && raw.One("PRAGMA integrity_check") != "ok" &&
                raw.One("SELECT int_value FROM prefs WHERE key = 'PlayerLevel'") == "error 11" &&
                raw.One("INSERT INTO prefs (key, int_value, string_value) VALUES ('PlayerLevel', 4, NULL) "
                        "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value") == "error 11") {
                return Flip{offset, static_cast<char>(1 << bit)};
            }
        }
    }
    return std::nullopt;
}

void ApplyFlip(const fs::path& file, Flip flip) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekg(static_cast<std::streamoff>(flip.offset));
    char byte = 0;
    io.get(byte);
    io.seekp(static_cast<std::streamoff>(flip.offset));
    io.put(static_cast<char>(byte ^ flip.mask));
}

void ExpectOneLineNaming(const std::vector<std::string>& errors, const fs::path& file, const fs::path& aside) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
}

TEST(ProfileIndexDamage, FoundAtOpenTheFileIsSetAsideAndTheFreshOneKeepsItsWrites) {
    TempFolder folder;
    const fs::path file = MakePlayerFile(folder.path());
    const std::optional<Flip> flip = FindIndexFlip(file);
    ASSERT_TRUE(flip) << "no one-bit change of the index page fools the quick check";
    ApplyFlip(file, *flip);
    const std::string damaged = ReadFile(file);

    const Log::Quiet quiet;
    {
        TraceCapture trace;
        const auto opened = Profile::Open(folder.path(), "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
        const auto& profile = *opened;
        const std::vector<fs::path> aside = AsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == damaged);
        ExpectOneLineNaming(trace.ErrorTexts(), file, aside[0]);
        EXPECT_EQ(profile->prefs().GetInt("Currency", 10), 10);
        profile->prefs().SetInt("Currency", 20);
    }
    TraceCapture trace;
    const auto opened = Profile::Open(folder.path(), "p1");
    ASSERT_TRUE(opened.ok()) << opened.error();
    const auto& profile = *opened;
    EXPECT_EQ(profile->prefs().GetInt("Currency"), 20);
    EXPECT_TRUE(trace.ErrorTexts().empty());
    EXPECT_EQ(AsideFiles(folder.path()).size(), 1u);
}

// Damage that appears under a running game (the disk changed the page after the check) is found by whichever
// read or write comes first.
TEST(ProfileIndexDamage, FoundByALaterReadOrWriteTheFileIsSetAsideAndNoLaterWriteIsLost) {
    for (const bool readFirst : {true, false}) {
        SCOPED_TRACE(readFirst ? "a read finds it" : "a write finds it");
        TempFolder folder;
        const fs::path file = MakePlayerFile(folder.path());
        const std::optional<Flip> flip = FindIndexFlip(file);
        ASSERT_TRUE(flip);

        const Log::Quiet quiet;
        {
            const auto opened = Profile::Open(folder.path(), "p1");
            ASSERT_TRUE(opened.ok()) << opened.error();
            const auto& profile = *opened;
            ASSERT_EQ(profile->prefs().GetInt("PlayerLevel"), 3);
            // Every page in the main file, then the bit changes there.
            ASSERT_TRUE(profile->database().Prepare("PRAGMA wal_checkpoint(TRUNCATE)").Run());
            ApplyFlip(file, *flip);
            // Another connection's commit makes ours read the pages again instead of its cache.
            ASSERT_EQ(Raw(file).One("INSERT INTO analytics_queue (status, name, created) VALUES ('s', 'n', 0)"), "");

            TraceCapture trace;
            if (readFirst) {
                EXPECT_EQ(profile->prefs().GetInt("PlayerLevel", 0), 3) << "the values were carried over";
            }
            profile->prefs().SetInt("PlayerLevel", 4);
            const std::vector<fs::path> aside = AsideFiles(folder.path());
            ASSERT_EQ(aside.size(), 1u);
            ExpectOneLineNaming(trace.ErrorTexts(), file, aside[0]);
            profile->prefs().SetInt("Currency", 20);
            EXPECT_EQ(profile->prefs().GetInt("PlayerLevel"), 4);
            EXPECT_EQ(profile->prefs().GetInt("Currency"), 20);
        }
        TraceCapture trace;
        const auto opened = Profile::Open(folder.path(), "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
        const auto& profile = *opened;
        EXPECT_EQ(profile->prefs().GetInt("Currency"), 20);
        EXPECT_EQ(profile->prefs().GetInt("PlayerLevel"), 4);
        EXPECT_EQ(profile->prefs().GetInt("PlayerPlayCount"), 5) << "a value not written again is kept too";
        EXPECT_TRUE(trace.ErrorTexts().empty());
        EXPECT_EQ(AsideFiles(folder.path()).size(), 1u);
    }
}

// Damage that the integrity check passes and the key reads and writes do not meet: the schema's text of the
// counters' table changed by one letter, which only the first analytics event trips over. What the player
// wrote before that event, in this session and before, is in the fresh file.
TEST(ProfileIndexDamage, FoundByTheFirstAnalyticsEventTheValuesWrittenBeforeItAreKept) {
    TempFolder folder;
    fs::path file;
    {
        const auto opened = Profile::Open(folder.path(), "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
        const auto& profile = *opened;
        profile->prefs().SetInt("PlayerLevel", 3);
        ASSERT_TRUE(profile->database().Prepare("PRAGMA wal_checkpoint(TRUNCATE)").Run());
        file = profile->path();
    }
    std::string bytes = ReadFile(file);
    const std::string schema = "CREATE TABLE sqlite_sequence(name,seq)";
    const std::size_t at = bytes.find(schema);
    ASSERT_NE(at, std::string::npos);
    bytes[at + schema.find("nce") + 1] = 'C';  // "sequenCe"
    WriteFile(file, bytes);

    const Log::Quiet quiet;
    {
        TraceCapture trace;
        const auto opened = Profile::Open(folder.path(), "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
        const auto& profile = *opened;
        ASSERT_TRUE(AsideFiles(folder.path()).empty()) << "the open check passes this file";
        profile->prefs().SetInt("Currency", 40);
        const Profile::Binding bound(*profile);
        Analytics::NewProgressionEvent(ProgressionStatus::Complete, "Level 3");
        const std::vector<fs::path> aside = AsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        ExpectOneLineNaming(trace.ErrorTexts(), file, aside[0]);
    }
    const auto opened = Profile::Open(folder.path(), "p1");
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ((*opened)->prefs().GetInt("PlayerLevel"), 3);
    EXPECT_EQ((*opened)->prefs().GetInt("Currency"), 40);
    EXPECT_EQ(AsideFiles(folder.path()).size(), 1u);
}

}  // namespace
}  // namespace engine
