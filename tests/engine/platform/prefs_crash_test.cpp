#include "engine/platform/database.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/profile.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {
namespace {

// The child only writes to the store and the pipe, then leaves with _exit: nothing of the test framework runs
// twice, and under AddressSanitizer no exit-time checks run in the copy.
[[noreturn]] void WriteIncreasingValues(const std::string& file, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        Database database(file);
        PrefsStore store(database);
        for (int value = 1; value < 100'000'000; ++value) {
            store.SetInt("counter", value);
            if (::write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

TEST(PrefsCrashSafety, KilledWriterLeavesACleanFileWithOneOfItsCommittedValues) {
    coaster_test::TempFolder folder;
    {
        const auto first = Profile::Open(folder.path(), "crash");
        ASSERT_TRUE(first.ok()) << first.error();
    }
    const std::string file = (folder.path() / "player-crash.db").string();

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(report[0]);
        WriteIncreasingValues(file, report[1]);
    }
    ::close(report[1]);

    int lastReported = 0;
    // The first report proves a commit happened; then let the stream run and kill it mid-write.
    ASSERT_EQ(::read(report[0], &lastReported, sizeof lastReported), static_cast<ssize_t>(sizeof lastReported));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;
    for (int value = 0; ::read(report[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) {
        lastReported = std::max(lastReported, value);
    }
    ::close(report[0]);
    EXPECT_TRUE(std::filesystem::exists(file + "-wal")) << "the commits were not in WAL mode";

    coaster_test::TraceCapture trace;
    const auto opened = Profile::Open(folder.path(), "crash");
    ASSERT_TRUE(opened.ok()) << opened.error();
    const auto& profile = *opened;
    EXPECT_TRUE(trace.ErrorTexts().empty());
    const int value = profile->prefs().GetInt("counter");
    // The value being written when the kill came may have committed before it was reported.
    EXPECT_GE(value, 1);
    EXPECT_LE(value, lastReported + 1);
    EXPECT_GE(value, lastReported) << "a reported commit was lost";
}

}  // namespace
}  // namespace engine
