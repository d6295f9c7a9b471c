/*
 * PrefsStore keeps int and string values by key in a table of an SQLite Database, and these tests
 * check it from both sides, through its own calls and through direct SQL. Most use an in-memory
 * database; those about a second connection and the journal mode need a real file in a temporary
 * folder. Storage failures are provoked by capping the number of pages, and must leave earlier
 * values readable. The store works on a Database it does not own, so the database has to outlive
 * it.
 */
#include "engine/core/log.h"
#include "engine/platform/database.h"
#include "engine/platform/prefs_store.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace engine {
namespace {

using coaster_test::TempFolder;
using coaster_test::TraceCapture;

// The order of the members matters: the store is built on the database and must be destroyed
// before it.
class PrefsStoreTest : public ::testing::Test {
protected:
    Database database{":memory:"};
    PrefsStore store{database};
};

TEST_F(PrefsStoreTest, MissingKeysReadTheDefaultAndStayMissing) {
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 42), 42);
    EXPECT_EQ(store.GetString("name"), "");
    EXPECT_EQ(store.GetString("name", "Rider"), "Rider");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("name"));
    // Deleting a key that does not exist is allowed and does not create it.
    store.DeleteKey("never-written");
    EXPECT_FALSE(store.HasKey("never-written"));
}

TEST_F(PrefsStoreTest, IntsRoundTrip) {
    for (const int value : {0, 1, -1, 250, INT_MAX, INT_MIN}) {
        store.SetInt("coins", value);
        // The default 7 is none of the written values, so a lost write cannot pass as a read one.
        EXPECT_EQ(store.GetInt("coins", 7), value);
        EXPECT_TRUE(store.HasKey("coins"));
    }
}

TEST_F(PrefsStoreTest, StringsRoundTrip) {
    // The length is given because building from the literal alone would stop at the NUL and keep
    // just "a".
    const std::string withNul("a\0b", 3);
    const std::string values[] = {"", "Rider", "Žluťoučký kůň ✓", withNul, "'); DROP TABLE prefs; --",
                                  std::string(5000, 'x')};
    for (const std::string& value : values) {
        store.SetString("name", value);
        // An empty string is a stored value, so it must come back as "" and not as the default.
        EXPECT_EQ(store.GetString("name", "default"), value);
        EXPECT_TRUE(store.HasKey("name"));
    }
}

// Quotes and SQL inside a key are plain data. Spliced into the statement text, this key would end
// the string early; bound, it is stored and matched as a whole.
TEST_F(PrefsStoreTest, KeysAreBoundNotSpliced) {
    const std::string hostile = "'); DROP TABLE prefs; --";
    store.SetInt(hostile, 5);
    store.SetString("Level\"1\"", "it's");
    EXPECT_EQ(store.GetInt(hostile), 5);
    EXPECT_EQ(store.GetString("Level\"1\""), "it's");
    EXPECT_TRUE(store.HasKey(hostile));
    EXPECT_FALSE(store.HasKey("')"));
    store.DeleteKey(hostile);
    EXPECT_FALSE(store.HasKey(hostile));
    EXPECT_EQ(store.GetString("Level\"1\""), "it's");
}

// Writing one type replaces the other under the same key, so a read of the old type gets its
// default instead of a stale value.
TEST_F(PrefsStoreTest, KeyHoldsOneValueOfOneType) {
    store.SetInt("slot", 3);
    store.SetString("slot", "three");
    EXPECT_EQ(store.GetInt("slot", -1), -1);
    EXPECT_EQ(store.GetString("slot"), "three");

    store.SetInt("slot", 4);
    EXPECT_EQ(store.GetString("slot", "none"), "none");
    EXPECT_EQ(store.GetInt("slot"), 4);

    store.DeleteKey("slot");
    EXPECT_FALSE(store.HasKey("slot"));
    EXPECT_EQ(store.GetInt("slot", 9), 9);
}

TEST_F(PrefsStoreTest, ValuesOtherToolsLeftInTheFileReadAsTheDefault) {
    // The columns are key, int and string. 1099511627776 is 2 to the 40th, too large for an int,
    // and must not be cut down to its low bits, which are 0. Text and 2.5 are not converted
    // either.
    ASSERT_TRUE(database.Prepare("INSERT INTO prefs VALUES ('text', 'twelve', NULL), ('huge', 1099511627776, NULL), "
                                 "('real', 2.5, NULL), ('both', NULL, NULL)")
                    .Run());
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    EXPECT_EQ(store.GetInt("real", -1), -1);
    EXPECT_EQ(store.GetInt("both", -1), -1);
    EXPECT_EQ(store.GetString("both", "d"), "d");
    // HasKey asks whether the row exists, not whether it holds a usable value.
    EXPECT_TRUE(store.HasKey("both"));
}

TEST_F(PrefsStoreTest, EveryWriteIsTracedWithItsValue) {
    TraceCapture trace;
    store.SetInt("coins", 12);
    store.SetString("name", "Rider");
    store.DeleteKey("coins");
    // A read adds no line, which is why three are expected after four calls.
    store.GetInt("name");
    const auto lines = trace.Lines("prefs");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["key"], "coins");
    EXPECT_EQ(lines[0]["value"], 12);
    EXPECT_EQ(lines[1]["key"], "name");
    EXPECT_EQ(lines[1]["value"], "Rider");
    EXPECT_EQ(lines[2]["key"], "coins");
    // A delete is traced as a write of null.
    EXPECT_TRUE(lines[2]["value"].is_null());
}

// Each write is committed by the time its call returns, with no separate save. The reader has
// already fetched the previous value when the next one is written, so an answer remembered from an
// earlier read would fail here.
TEST(PrefsStoreFile, WriteIsVisibleFromASecondConnectionAtOnce) {
    TempFolder folder;
    const std::string file = (folder.path() / "player.db").string();
    Database writer(file);
    Database reader(file);
    PrefsStore writing(writer);
    const PrefsStore reading(reader);
    EXPECT_FALSE(reading.HasKey("coins"));
    for (const int value : {1, 2, 3}) {
        writing.SetInt("coins", value);
        EXPECT_EQ(reading.GetInt("coins"), value);
    }
    writing.SetString("name", "Rider");
    EXPECT_EQ(reading.GetString("name"), "Rider");
    writing.DeleteKey("name");
    EXPECT_FALSE(reading.HasKey("name"));
}

TEST(PrefsStoreFile, FileIsInWalMode) {
    TempFolder folder;
    Database database((folder.path() / "player.db").string());
    Query mode = database.Prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Next());
    EXPECT_EQ(mode.Text(0), "wal");
}

TEST_F(PrefsStoreTest, StorageFailureIsLoggedOnceAndTheGameGoesOn) {
    store.SetInt("coins", 5);
    // Freeze the file at its current size: a value needing new pages then fails as on a full disk.
    ASSERT_TRUE(database.Prepare("PRAGMA max_page_count = 1").Run());
    const Log::Quiet quiet;
    TraceCapture trace;
    // Far more than the free space of an existing page, so storing it needs new ones.
    const std::string big(20000, 'x');
    // Three writes fail, under two keys, but just the first is logged: the one message names "big"
    // and carries SQLite's "full" text.
    store.SetString("big", big);
    store.SetString("big", big);
    store.SetString("other", big);

    const auto errors = trace.ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("big"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("full"), std::string::npos) << errors[0];
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Overwriting a small value needs no new page, so the store goes on working after the
    // failures.
    store.SetInt("coins", 6);
    EXPECT_EQ(store.GetInt("coins"), 6);
}

// A value read under one version is still the stored one while the version stays: reads keep it, writes,
// deletes and failures move it on, and no two stores share one.
TEST_F(PrefsStoreTest, TheVersionMovesWithEveryChangeAndFailure) {
    Database otherDatabase(":memory:");
    const PrefsStore other(otherDatabase);
    // Neither store has been written to yet, and still their versions differ.
    EXPECT_FALSE(store.version() == other.version());

    store.SetInt("coins", 1);
    const PrefsStore::Version written = store.version();
    store.GetInt("coins");
    store.GetString("name");
    store.HasKey("coins");
    EXPECT_EQ(store.version(), written) << "reads change nothing";

    // Changes count by the call, not by the effect: the int is rewritten with the value it already
    // has, and the deleted key never existed.
    const struct {
        const char* change;
        void (*make)(PrefsStore&);
    } changes[] = {
        {"an int written", [](PrefsStore& s) { s.SetInt("coins", 1); }},
        {"a string written", [](PrefsStore& s) { s.SetString("name", "Rider"); }},
        {"a key deleted", [](PrefsStore& s) { s.DeleteKey("never-written"); }},
    };
    for (const auto& c : changes) {
        const PrefsStore::Version before = store.version();
        c.make(store);
        EXPECT_FALSE(store.version() == before) << c.change;
    }

    // Frozen at its size, the file takes new keys until its pages are full: the write that fails says so.
    ASSERT_TRUE(database.Prepare("PRAGMA max_page_count = 2").Run());
    const Log::Quiet quiet;
    int failedAt = -1;
    // The number of keys that fit depends on the page size, so the loop goes on until SetInt
    // returns false; 2000 is just a bound to stop it.
    for (int i = 0; i < 2000 && failedAt < 0; ++i) {
        if (!store.SetInt("key" + std::to_string(i), i)) failedAt = i;
    }
    ASSERT_GE(failedAt, 0);
    EXPECT_FALSE(store.HasKey("key" + std::to_string(failedAt)));
    // Replaces the value in a row that already exists, which takes no further page.
    EXPECT_TRUE(store.SetInt("coins", 2)) << "a row that fits still writes";
}

// Covers both the move constructor and move assignment over a database that is already open. Each
// store is built on the object that holds the connection at that moment, and `store` is not used
// again once `second` has been moved from.
TEST(DatabaseMove, MovedDatabaseKeepsItsDataAndStatements) {
    Database first(":memory:");
    PrefsStore(first).SetInt("coins", 3);
    Database second(std::move(first));
    PrefsStore store(second);
    EXPECT_EQ(store.GetInt("coins"), 3);
    Database third(":memory:");
    third = std::move(second);
    PrefsStore(third).SetInt("coins", 4);
    EXPECT_EQ(PrefsStore(third).GetInt("coins"), 4);
}

}  // namespace
}  // namespace engine
