/*
 * Progression events go through the static Analytics calls into a queue held by the current
 * database, and the tests read that queue back with ReadQueue or PrintQueue. The current database
 * is a default one unless a Binding puts another in its place for a scope. Since this state is
 * shared by the whole process, the fixture resets it around each test.
 */
#include "engine/platform/analytics.h"
#include "engine/platform/database.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace engine {
namespace {

// Resetting on both sides shields a test from what ran earlier and leaves nothing queued for what
// runs next.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { Analytics::Reset(); }
    ~AnalyticsTest() override { Analytics::Reset(); }
};

TEST_F(AnalyticsTest, EventsAreQueuedInOrderAndTraced) {
    coaster_test::TraceCapture trace;
    const double before = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    Analytics::NewProgressionEvent(ProgressionStatus::Start, "Level 0");
    Analytics::NewProgressionEvent(ProgressionStatus::Complete, "Level 0");
    Analytics::NewProgressionEvent(ProgressionStatus::Fail, "Level 1");

    const auto queue = Analytics::ReadQueue(Analytics::CurrentDatabase());
    // Fatal, as the loop below indexes three entries; the same goes for the traced lines.
    ASSERT_EQ(queue.size(), 3u);
    const char* statuses[] = {"Start", "Complete", "Fail"};
    const char* names[] = {"Level 0", "Level 0", "Level 1"};
    const auto traced = trace.Lines("analytics");
    ASSERT_EQ(traced.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(queue[i].status, statuses[i]);
        EXPECT_EQ(queue[i].name, names[i]);
        // The creation time is in seconds since the epoch; one second of slack absorbs rounding
        // and small clock corrections.
        EXPECT_GE(queue[i].created, before - 1);
        if (i > 0) {
            EXPECT_GT(queue[i].id, queue[i - 1].id);
        }
        EXPECT_EQ(traced[i]["status"], statuses[i]);
        EXPECT_EQ(traced[i]["name"], names[i]);
    }
}

// Initialize is no precondition for recording, and it must keep what is already queued. Reset
// clears both the flag and the default queue.
TEST_F(AnalyticsTest, EventsBeforeInitializeAreQueuedAndResetStartsClean) {
    EXPECT_FALSE(Analytics::IsInitialized());
    Analytics::NewProgressionEvent(ProgressionStatus::Start, "Level 0");
    Analytics::Initialize();
    EXPECT_TRUE(Analytics::IsInitialized());
    EXPECT_EQ(Analytics::ReadQueue(Analytics::CurrentDatabase()).size(), 1u);

    Analytics::Reset();
    EXPECT_FALSE(Analytics::IsInitialized());
    EXPECT_TRUE(Analytics::ReadQueue(Analytics::CurrentDatabase()).empty());
}

// Bindings nest like a stack: leaving a scope brings back the database bound before it, or the
// default one. Both databases are declared outside the scopes, so they outlive their bindings.
TEST_F(AnalyticsTest, BindingRoutesEventsAndRestoresThePreviousQueue) {
    Database outer(":memory:");
    Database inner(":memory:");
    {
        const Analytics::Binding outerBinding(outer);
        {
            const Analytics::Binding innerBinding(inner);
            Analytics::NewProgressionEvent(ProgressionStatus::Start, "inner");
        }
        Analytics::NewProgressionEvent(ProgressionStatus::Start, "outer");
    }
    Analytics::NewProgressionEvent(ProgressionStatus::Start, "default");
    // The first element spells out the pair type, which lets the compiler convert the braced ones
    // after it.
    for (const auto& [database, name] :
         {std::pair<const Database*, const char*>{&inner, "inner"}, {&outer, "outer"},
          {&Analytics::CurrentDatabase(), "default"}}) {
        const auto queue = Analytics::ReadQueue(*database);
        ASSERT_EQ(queue.size(), 1u) << name;
        EXPECT_EQ(queue[0].name, name);
    }
}

TEST_F(AnalyticsTest, PrintQueueWritesOneJsonObjectPerLine) {
    Database database(":memory:");
    const Analytics::Binding binding(database);
    Analytics::NewProgressionEvent(ProgressionStatus::Start, "Level 0");
    Analytics::NewProgressionEvent(ProgressionStatus::Fail, "Level \"7\" ✓");
    // The byte 0xff is never valid in UTF-8, so the output carries the replacement character,
    // bytes EF BF BD, in its place. The space after it also ends the hex escape, which would
    // otherwise swallow the b of "byte".
    Analytics::NewProgressionEvent(ProgressionStatus::Complete, std::string("bad \xff byte"));
    std::ostringstream out;
    Analytics::PrintQueue(database, out);
    // Ids start at 1 in a fresh database. Quotes are escaped, while the check mark passes through
    // as plain UTF-8.
    EXPECT_EQ(out.str(),
              "{\"id\":1,\"status\":\"Start\",\"name\":\"Level 0\"}\n"
              "{\"id\":2,\"status\":\"Fail\",\"name\":\"Level \\\"7\\\" ✓\"}\n"
              "{\"id\":3,\"status\":\"Complete\",\"name\":\"bad \xEF\xBF\xBD byte\"}\n");

    std::ostringstream empty;
    // The temporary database lives until the end of this statement; an empty queue prints nothing,
    // not even a newline.
    Analytics::PrintQueue(Database(":memory:"), empty);
    EXPECT_EQ(empty.str(), "");
}

}  // namespace
}  // namespace engine
