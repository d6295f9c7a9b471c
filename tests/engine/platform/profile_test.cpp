/*
 * Runs Profile::Open on folders whose player file is damaged, locked, healthy or absent, and
 * judges the result by the prefs values, the captured error lines and the names and bytes left on
 * disk. The damage cases each write a bad player-p1.db, the path that Open uses for the name "p1",
 * before a shared test opens it. Most later checks depend on that order: make the file, open the
 * profile, then list the folder. SQLite is also called directly, to build files, to hold a lock
 * and to look at a finished file from outside. The last test leaves the disk and checks where the
 * static prefs and analytics calls go while a profile is bound.
 */
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/profile.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using coaster_test::TempFolder;
using coaster_test::TraceCapture;

// Replaces whatever the file held, so a maker can read a database, change bytes and write it back.
// The stream closes on return, so the bytes are in place before the next open.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, so comparing with known non-empty content
// also shows that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs constant SQL on a file through a plain connection in rollback-journal mode, as some other tool would.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    // A failed ASSERT returns from this helper only, and gtest allows it only in functions
    // returning void. The calling test runs on with the failure recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(raw, sql, nullptr, nullptr, &message);
    // The message stays null on success. It is copied here because the next call frees SQLite's
    // buffer.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    // Closed before the result is checked, so a failing statement does not leave the connection
    // open.
    sqlite3_close(raw);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

// Counts the "-wal" and "-shm" companions too, since their names also contain ".corrupt-". The
// sort puts a database ahead of its own companions, because its name is a prefix of theirs;
// directory order alone promises nothing.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Eight digits, a dash, six digits, then an optional dash and number that leaves room for a second
// file with the same digits. regex_match must cover the whole name, so a companion ending in
// "-wal" does not fit.
const std::regex AsideName(R"(player-p1\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");

// The name becomes the last part of the gtest name, so it must be unique in the suite and hold
// only letters, digits and underscores.
struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
};
// Test names and messages show the case by its name.
inline void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// 300 times 22 characters is 6600 bytes, well past SQLite's 100-byte header. An empty file would
// not do, as SQLite takes that for a new database.
void MakeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "not a database at all ";
    WriteFile(file, bytes);
}

void MakeTornHeader(const fs::path& file) {
    // The explicit length of 16 keeps the closing NUL of SQLite's magic string, which a plain C
    // string conversion would drop. With the 84 filler bytes this makes exactly the 100-byte
    // header: a right beginning, then nonsense and no pages.
    WriteFile(file, std::string("SQLite format 3\0", 16) + std::string(84, '\x7f'));
}

// A sound SQLite file whose prefs table has one value column in place of int_value and
// string_value, so only a look at the columns can reject it.
void MakeWrongShape(const fs::path& file) {
    Sql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value BLOB); INSERT INTO prefs VALUES ('coins', 99);");
}

// Here prefs is in order and only the queue's columns differ. The whole file is still expected to
// be set aside, so the readable 99 must not come through.
void MakeWrongQueueShape(const fs::path& file) {
    Sql(file,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, int_value INTEGER, string_value TEXT);"
        "CREATE TABLE analytics_queue (id INTEGER PRIMARY KEY, event TEXT);"
        "INSERT INTO prefs VALUES ('coins', 99, NULL);");
}

// Our tables read fine, but a page of another table is zeroed: only the integrity check can tell.
void MakeFailedCheck(const fs::path& file) {
    // 200 rows of 300 random bytes are 60000 bytes, at least 15 pages of 4096, so filler reaches
    // far beyond the few pages of the tables created before it.
    Sql(file,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, int_value INTEGER, string_value TEXT);"
        "CREATE TABLE analytics_queue (id INTEGER PRIMARY KEY AUTOINCREMENT, status TEXT, name TEXT, created REAL);"
        "INSERT INTO prefs VALUES ('coins', 99, NULL);"
        "CREATE TABLE filler (x);"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 200) "
        "INSERT INTO filler SELECT randomblob(300) FROM c;");
    std::string bytes = ReadFile(file);
    // Makes sure that the page cleared next lies inside the file; fill_n would otherwise write
    // past the end of the string.
    ASSERT_GT(bytes.size(), 12u * 4096);
    // Skips nine pages and clears the tenth, bytes 36864 to 40959. The earlier pages, with the
    // schema and our own tables, stay as they were.
    std::fill_n(bytes.begin() + 9 * 4096, 4096, '\0');
    WriteFile(file, bytes);
}

// A 122-byte file (found by fuzzing; here in rollback mode, so no -wal comes along) whose header claims a
// freelist so long that SQLite answers every read with "out of memory", at every start: the file is to blame.
void MakeOutOfMemoryClaim(const fs::path& file) {
    const char bytes[] =
        "\x53\x51\x4c\x69\x74\x65\x20\x66\x6f\x72\x6d\x61\x74\x20\x33\x00\x02\x00\x01\x01\x00\x40\x20\x20"
        "\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\xff\xff\xff\x43\x00\x00\x00\x00\x00\x02\x00\x00\x00\x04"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x65\x64\x52\x45\x73\x71\x6c\x69\x74\x65\x5f\x73\x65\x71\x75"
        "\x65\x6e\x63\x65\x0d\x01\xf8\x00\x04\x00\x7c\x00\x01\x52\x45\x41\x4c\x73\xff\xff\xff\xff\xff\x65"
        "\x64\x73";
    // The bytes contain NULs, so the length is given; the minus one leaves out the terminator that
    // the compiler adds to the literal.
    WriteFile(file, std::string(bytes, sizeof bytes - 1));
}

// A good file whose header asks for a newer writer (found by fuzzing): SQLite reads it but refuses every write.
void MakeUnknownWriteVersion(const fs::path& file) {
    Sql(file,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, int_value INTEGER, string_value TEXT);"
        "INSERT INTO prefs VALUES ('coins', 99, NULL);");
    std::string bytes = ReadFile(file);
    // Byte 18 of the header is the write version, 1 for a rollback journal and 2 for WAL. Anything
    // higher makes the file read-only to SQLite, while the read version in byte 19 is left alone
    // and still lets it be read.
    bytes[18] = 64;
    WriteFile(file, bytes);
}

class ProfileDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ProfileDamageTest, DamagedFileIsMovedAsideWithOneErrorAndThePlayerStartsAfresh) {
    TempFolder folder;
    const fs::path file = folder.path() / "player-p1.db";
    GetParam().make(file);
    // Taken before the open, which moves the file away and puts a fresh one under the same name.
    const std::string original = ReadFile(file);

    const Log::Quiet quiet;
    TraceCapture trace;
    const auto opened = Profile::Open(folder.path(), "p1");
    ASSERT_TRUE(opened.ok()) << opened.error();
    const auto& profile = *opened;
    EXPECT_EQ(profile->path(), file);
    // The makers that store coins store 99, so getting the default 7 shows that nothing was read
    // from the old file.
    EXPECT_EQ(profile->prefs().GetInt("coins", 7), 7);
    EXPECT_FALSE(profile->prefs().HasKey("coins"));
    // Opening is not enough: the replacement must also accept a write, which the file with the
    // unknown write version would refuse.
    profile->prefs().SetInt("coins", 1);
    EXPECT_EQ(profile->prefs().GetInt("coins"), 1);

    const auto aside = AsideFiles(folder.path());
    // Exactly one also means that no companion was set aside, since AsideFiles would count it. The
    // ASSERT guards the aside[0] below.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), AsideName)) << aside[0];
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes, as
    // EXPECT_EQ would.
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the moved-aside file differs from the damaged one";

    // Whatever the kind of damage, the player's log gets a single line that names the file and the
    // place it was moved to.
    const auto errors = trace.ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line: " << errors[0];
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("afresh"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileDamageTest,
                         ::testing::Values(DamageCase{"Garbage", MakeGarbage}, DamageCase{"TornHeader", MakeTornHeader},
                                           DamageCase{"WrongPrefsShape", MakeWrongShape},
                                           DamageCase{"WrongQueueShape", MakeWrongQueueShape},
                                           DamageCase{"FailedQuickCheck", MakeFailedCheck},
                                           DamageCase{"ClaimsOutOfMemory", MakeOutOfMemoryClaim},
                                           DamageCase{"UnknownWriteVersion", MakeUnknownWriteVersion}),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite finds a log by adding "-wal" to the database's name, so a stale one left behind would sit
// beside the fresh file as if it belonged to it.
TEST(Profile, CompanionsMoveWithTheDamagedFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "player-p1.db";
    MakeGarbage(file);
    WriteFile(fs::path(file.string() + "-wal"), "stale wal");
    WriteFile(fs::path(file.string() + "-shm"), "stale shm");

    const Log::Quiet quiet;
    const auto opened = Profile::Open(folder.path(), "p1");
    ASSERT_TRUE(opened.ok()) << opened.error();
    const auto aside = AsideFiles(folder.path());
    // In sorted order these are the database, its "-shm" and its "-wal", so aside[0] is the
    // database. The companions' suffix must stay at the very end, or SQLite would no longer pair
    // them with it.
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "stale wal");
    EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));  // only an index of the -wal: SQLite may rebuild it
}

// Each round's profile is destroyed at the end of the loop body, so the second garbage overwrites
// the closed fresh file that the first round left. Neither open may replace the file set aside by
// the other.
TEST(Profile, DamageTwiceKeepsBothMovedAsideFiles) {
    TempFolder folder;
    const fs::path file = folder.path() / "player-p1.db";
    const Log::Quiet quiet;
    for (const char* content : {"first garbage", "second garbage"}) {
        // The padding brings the contents to 213 and 214 bytes, longer than the 100-byte header,
        // and the differing starts let the two files be told apart.
        WriteFile(file, std::string(content) + std::string(200, '#'));
        const auto opened = Profile::Open(folder.path(), "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
    }
    const auto aside = AsideFiles(folder.path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_TRUE(ReadFile(aside[0]) != ReadFile(aside[1]));
    for (const auto& path : aside) EXPECT_TRUE(std::regex_match(path.filename().string(), AsideName)) << path;
}

// Lists every entry, not only the expected ones, so a leftover temporary file makes the comparison
// fail. Sorted because the directory iterator has no fixed order.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The fresh file is built under another name and moved in: it must arrive in WAL mode with both tables, and
// nothing of its making may stay behind.
TEST(Profile, AFreshFileArrivesWholeInWalModeAndLeavesNothingBeside) {
    TempFolder folder;
    const fs::path file = folder.path() / "player-p1.db";
    {
        const auto opened = Profile::Open(folder.path(), "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
        (*opened)->prefs().SetInt("coins", 7);
        // Checked while the profile is open and has written: in WAL mode the log and its shared
        // index lie beside the database.
        EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"player-p1.db", "player-p1.db-shm",
                                                                       "player-p1.db-wal"}));
    }
    // Closing the last connection makes SQLite copy the log into the database and delete both
    // companions, so only the one file remains.
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"player-p1.db"});
    const std::string bytes = ReadFile(file);
    // The full header must be there before bytes 18 and 19 are read.
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_EQ(bytes[18], 2);  // WAL, for the writer and the reader
    EXPECT_EQ(bytes[19], 2);

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The inner ORDER BY fixes the order of the joined names. SQLite adds sqlite_sequence by
    // itself for a table that uses AUTOINCREMENT, which is why three names are expected.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                      "WHERE type = 'table' ORDER BY name)", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                 "analytics_queue prefs sqlite_sequence");
    // The text checked above belongs to the statement, so it is finalized only now. It must still
    // go before the close, which fails while a statement is open.
    sqlite3_finalize(statement);
    sqlite3_close(raw);

    const auto reopened = Profile::Open(folder.path(), "p1");
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    EXPECT_EQ((*reopened)->prefs().GetInt("coins"), 7);
}

TEST(Profile, HealthyFileKeepsItsDataAndMissingFoldersAreCreated) {
    TempFolder folder;
    // None of these three levels exists yet, so Open has to create the whole chain.
    const fs::path dataDir = folder.path() / "a" / "b" / "coaster";
    // Spans both opens, so neither creating the file nor reopening it may log an error.
    TraceCapture trace;
    {
        const auto opened = Profile::Open(dataDir, "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
        const auto& profile = *opened;
        profile->prefs().SetInt("coins", 250);
        profile->prefs().SetString("name", "Rider");
    }
    const auto opened = Profile::Open(dataDir, "p1");
    ASSERT_TRUE(opened.ok()) << opened.error();
    const auto& profile = *opened;
    EXPECT_EQ(profile->prefs().GetInt("coins"), 250);
    EXPECT_EQ(profile->prefs().GetString("name"), "Rider");
    EXPECT_TRUE(trace.ErrorTexts().empty());
    EXPECT_TRUE(AsideFiles(dataDir).empty());
}

TEST(Profile, FileLockedByAnotherProcessIsReportedNotMovedAside) {
    TempFolder folder;
    const fs::path file = folder.path() / "player-p1.db";
    {
        // Creates a healthy file and closes it again, so the lock is the only thing wrong at the
        // next open.
        const auto opened = Profile::Open(folder.path(), "p1");
        ASSERT_TRUE(opened.ok()) << opened.error();
    }

    // Another copy of the game holding the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A profile's file is in WAL mode, where BEGIN EXCLUSIVE alone still lets others read. The
    // exclusive locking mode set first is what shuts them out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    const Log::Quiet quiet;
    TraceCapture trace;
    const auto locked = Profile::Open(folder.path(), "p1");
    // Released before the first ASSERT, which could otherwise leave the test with the lock still
    // held.
    sqlite3_close(other);
    ASSERT_FALSE(locked.ok());
    EXPECT_NE(locked.error().find(file.string()), std::string::npos) << locked.error();
    // A busy file is not a damaged one: moving it would take a good file from the copy that is
    // using it. The failure goes back to the caller only, with no error line.
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
    EXPECT_TRUE(trace.ErrorTexts().empty());
}

// The maker prepares the root folder and returns the path to hand to Open. The lambdas below
// capture nothing, so they convert to this plain function pointer.
struct FolderCase {
    const char* name;
    fs::path (*make)(const fs::path& root);
};
inline void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class ProfileFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProfileFolderTest, UnusableFolderGivesNullAndAMessageNamingIt) {
    TempFolder folder;
    const fs::path dataDir = GetParam().make(folder.path());
    const auto opened = Profile::Open(dataDir, "p1");
    ASSERT_FALSE(opened.ok());
    // The quotes are part of the search, so the full path must be named, not just a longer or
    // shorter one that overlaps it.
    EXPECT_NE(opened.error().find("'" + dataDir.string() + "'"), std::string::npos) << opened.error();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProfileFolderTest,
    ::testing::Values(FolderCase{"UnderARegularFile",
                                 [](const fs::path& root) {
                                     // No folder can be created below a regular file, so making
                                     // "file/coaster" has to fail.
                                     WriteFile(root / "file", "x");
                                     return root / "file" / "coaster";
                                 }},
                      FolderCase{"IsARegularFile",
                                 [](const fs::path& root) {
                                     // Here the path itself exists but is a file, so a test for
                                     // mere existence would not be enough.
                                     WriteFile(root / "file", "x");
                                     return root / "file";
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The name becomes part of a file name, so an empty one and those with a path separator are turned
// down, and the message quotes the name; for the empty one that is just two quote marks.
TEST(Profile, NameThatIsNotAPlainFileNamePartIsRefused) {
    TempFolder folder;
    for (const char* name : {"", "../escape", "a/b"}) {
        const auto opened = Profile::Open(folder.path() / "data", name);
        ASSERT_FALSE(opened.ok()) << name;
        EXPECT_NE(opened.error().find(std::string("'") + name + "'"), std::string::npos) << opened.error();
    }
    EXPECT_FALSE(fs::exists(folder.path() / "escape"));
}

TEST(Profile, BindingRoutesPlayerPrefsAndAnalyticsToTheProfile) {
    // The default store and queue are static and shared by all tests in the process, so leftovers
    // would spoil the checks for emptiness at the end.
    PlayerPrefs::ResetDefaultStore();
    Analytics::Reset();
    const auto profile = Profile::InMemory();
    {
        // The binding lasts for this block only; when it is destroyed, the static calls go back to
        // their defaults.
        const Profile::Binding binding(*profile);
        PlayerPrefs::SetInt("coins", 3);
        Analytics::NewProgressionEvent(ProgressionStatus::Start, "Level 0");
    }
    EXPECT_EQ(profile->prefs().GetInt("coins"), 3);
    EXPECT_EQ(Analytics::ReadQueue(profile->database()).size(), 1u);
    // Asked after the binding has ended, so this looks at the default store and queue: the writes
    // must have reached the profile alone, not both places.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(Analytics::ReadQueue(Analytics::CurrentDatabase()).empty());
}

}  // namespace
}  // namespace engine
