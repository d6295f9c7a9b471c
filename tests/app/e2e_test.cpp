// End-to-end runs of the coaster executable: each test starts it as a child process with its own data folder.
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/coaster_exe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace coaster_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Looks at the names directly inside the folder, without descending into subfolders. The folder
// must exist, as the iterator throws otherwise, and the order of the result is unspecified.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// GoogleTest builds a new fixture object for each test, so each test, and each parameter of a
// parameterised one, gets a temporary folder of its own and sees no player data from another.
class E2eTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no path is built from an empty folder name.
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    // A path in the test's temporary folder; nothing is created there.
    std::string PathOf(std::string_view name) const { return (temp.path() / name).string(); }

    // Binary mode keeps the bytes exactly as given. The unnamed stream is destroyed at the end of
    // its statement, which flushes and closes the file before a child process can open it.
    std::string WriteFile(std::string_view name, std::string_view content) const {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Passes the arguments on untouched, for tests that need control of the whole command line.
    // RunProcess kills a child after its default 60 seconds; the exit code is then -9, so a hang
    // fails the checks for 0 or 2.
    static ProcessResult Coaster(const std::vector<std::string>& args) { return RunProcess(coaster_test::CoasterExe(), args); }

    // A headless run of the game with its player data in `dataDir`.
    static ProcessResult Play(const std::string& dataDir, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        return Coaster(args);
    }

    TempFolder temp;
};

// ---- a normal run ---------------------------------------------------------------------------

class E2eRunTest : public E2eTest, public ::testing::WithParamInterface<std::string> {};

// The game's name is both the --game value and part of the player file's name, so a game that
// saved into another game's file fails here.
TEST_P(E2eRunTest, HeadlessRunLoadsGameSceneAndTracesWellFormedLines) {
    const std::string game = GetParam();
    const std::string data = PathOf("data");
    const ProcessResult run = Play(data, {"--game", game, "--seconds", "2", "--trace", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "") << "a clean run reports nothing";

    const std::vector<json> trace = ParseTrace(run.out);
    ASSERT_FALSE(trace.empty());
    // Starting at 0 also rejects a negative frame number. Equal numbers are allowed, since one
    // frame can write several lines.
    std::int64_t lastFrame = 0;
    for (const json& line : trace) {
        // These three checks are fatal because the code below converts the frame to an integer,
        // which would throw on a missing or mistyped value.
        ASSERT_TRUE(line.contains("frame") && line["frame"].is_number_integer()) << line;
        ASSERT_TRUE(line.contains("t") && line["t"].is_number()) << line;
        ASSERT_TRUE(line.contains("type") && line["type"].is_string()) << line;
        EXPECT_GE(line["frame"].get<std::int64_t>(), lastFrame) << "frames go backwards at " << line;
        lastFrame = line["frame"].get<std::int64_t>();
    }
    const std::vector<json> scenes = LinesOf(trace, "scene");
    ASSERT_EQ(scenes.size(), 1u) << "one load, no reload: " << run.out;
    EXPECT_EQ(scenes[0].value("name", ""), "GameScene");
    EXPECT_TRUE(fs::is_regular_file(fs::path(data) / ("player-" + game + ".db"))) << "each game has its own player file";
}

// Each name becomes a test of its own, so a failure in one game does not hide the others.
INSTANTIATE_TEST_SUITE_P(E2eEveryGame, E2eRunTest, ::testing::Values("sling", "coaster", "kick"));

// One way of setting a run's length, with the frame count expected from it. The count is kept as
// text because it is compared with the start of the --stats line.
struct RunLengthCase {
    std::string label;
    std::vector<std::string> args;
    std::string script;  // empty: no script
    std::string frames;  // the --stats line starts "frames N,"
};
// Test names and messages show the case by its name.
inline void PrintTo(const RunLengthCase& c, std::ostream* out) { *out << c.label; }

class E2eRunLengthTest : public E2eTest, public ::testing::WithParamInterface<RunLengthCase> {};

// Adds --stats to the case's options and reads the frame count from standard error. An empty
// script leaves out --script altogether, so the run is then bounded by --seconds alone.
TEST_P(E2eRunLengthTest, RunsTheFramesItIsToldTo) {
    const RunLengthCase& c = GetParam();
    std::vector<std::string> args = c.args;
    args.push_back("--stats");
    if (!c.script.empty()) {
        args.push_back("--script");
        args.push_back(WriteFile("input.txt", c.script));
    }
    const ProcessResult run = Play(PathOf("data"), args);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    // The comma ends the number, so an expected 12 would not match a run of 120. The line has to
    // come first, so an error reported before it fails the test too.
    EXPECT_TRUE(run.err.starts_with("frames " + c.frames + ",")) << run.err;
}

// The counts are seconds times frame rate: 2 s at the default 60 give 120, and 1 s at 30 gives 30.
// In the script-only case the 0.5 s wait takes 30 frames and the tap brings the total to 32. In
// the last case --seconds 1 keeps the run going to 60 frames, well past the tap.
INSTANTIATE_TEST_SUITE_P(
    E2eCases, E2eRunLengthTest,
    ::testing::Values(RunLengthCase{"TwoSecondsAt60", {"--seconds", "2"}, "", "120"},
                      RunLengthCase{"OneSecondAt30", {"--seconds", "1", "--fps", "30"}, "", "30"},
                      // Without --seconds a script ends the run once its last command has played.
                      RunLengthCase{"ScriptEndsTheRun", {}, "wait 0.5\ntap 540 960\n", "32"},
                      // --seconds outlasts a shorter script.
                      RunLengthCase{"SecondsOutlastTheScript", {"--seconds", "1"}, "tap 540 960\n", "60"}),
    [](const auto& info) { return info.param.label; });

// Compares whole traces byte by byte, so even a changed key order or number format between the
// runs fails. The script mixes a drag, a hold, a release and a tap; its waits and moves add up to
// 1.7 s, which leaves over a second of the 3 s run to show any later drift.
TEST_F(E2eTest, SameSeedAndScriptGiveTheSameTraceBytes) {
    const std::string script = WriteFile("input.txt",
                                         "wait 0.2\n"
                                         "down 540 600\n"
                                         "move 540 300 0.4\n"
                                         "hold 0.2\n"
                                         "move 700 900 0.3\n"
                                         "up\n"
                                         "wait 0.1\n"
                                         "tap 540 960\n"
                                         "wait 0.5\n");
    // Separate data folders: the second run must not start from what the first one saved.
    const auto run = [&](const std::string& data) {
        return Play(data, {"--seed", "424242", "--script", script, "--seconds", "3", "--trace", "-"});
    };
    const ProcessResult first = run(PathOf("first"));
    const ProcessResult second = run(PathOf("second"));
    ASSERT_EQ(first.exitCode, 0) << first.Describe();
    ASSERT_EQ(second.exitCode, 0) << second.Describe();
    // Two empty traces would be equal as well, so the comparison means something only after this
    // check.
    ASSERT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

// The same seed and length are played twice, once for each destination, so the only intended
// difference is where the trace goes. Separate data folders keep the second run from starting on
// the first one's saved state.
TEST_F(E2eTest, TraceFileGetsTheSameLinesAsStandardOutput) {
    const std::string traceFile = PathOf("trace.jsonl");
    const ProcessResult toFile = Play(PathOf("a"), {"--seed", "5", "--seconds", "1", "--trace", traceFile});
    const ProcessResult toOut = Play(PathOf("b"), {"--seed", "5", "--seconds", "1", "--trace", "-"});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.Describe();
    ASSERT_EQ(toOut.exitCode, 0) << toOut.Describe();
    EXPECT_EQ(toFile.out, "") << "the trace went to the file, not to standard output";
    EXPECT_EQ(ReadFile(traceFile), toOut.out);
}

// ---- bad outside input ----------------------------------------------------------------------

struct ScriptErrorCase {
    // Also becomes part of the test's name through the lambda at the instantiation. GoogleTest
    // accepts only letters, digits and underscores there, and the names must be unique within the
    // suite.
    std::string label;
    std::string script;
    // Counted from 1, with comments and blank lines included.
    int line;
};
inline void PrintTo(const ScriptErrorCase& c, std::ostream* out) { *out << c.label; }

class E2eScriptErrorTest : public E2eTest, public ::testing::WithParamInterface<ScriptErrorCase> {};

TEST_P(E2eScriptErrorTest, OneMessageNamingFileAndLineAndExitTwo) {
    const ScriptErrorCase& c = GetParam();
    const std::string script = WriteFile("bad script.txt", c.script);
    const ProcessResult run = Play(PathOf("data"), {"--script", script, "--seconds", "2"});
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    const std::vector<std::string> lines = SplitLines(run.err);
    // Fatal, because the next check reads lines[0], which does not exist when nothing was
    // reported.
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(script + ":" + std::to_string(c.line) + ":"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    E2eCases, E2eScriptErrorTest,
    ::testing::Values(ScriptErrorCase{"UnknownCommand", "wait 0.1\n\njump 1 2\n", 3},
                      ScriptErrorCase{"MissingNumber", "# start\ndown 540\n", 2},
                      ScriptErrorCase{"NotANumber", "wait soon\n", 1},
                      ScriptErrorCase{"NegativeDuration", "down 1 2\nhold -1\n", 2},
                      ScriptErrorCase{"FingerAlreadyDown", "down 1 2\nup\ndown 3 4\ndown 5 6\n", 4},
                      // Found only while playing: there is no such button in the scene.
                      ScriptErrorCase{"ClickOnNoButton", "wait 0.1\nclick NoSuchButton\n", 2}),
    [](const auto& info) { return info.param.label; });

// PathOf only builds the name, so the file does not exist. There is no line to point at, and the
// message has to name the path alone.
TEST_F(E2eTest, MissingScriptFileIsNamed) {
    const std::string script = PathOf("no-such-script.txt");
    const ProcessResult run = Play(PathOf("data"), {"--script", script});
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    const std::vector<std::string> lines = SplitLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(script), std::string::npos) << lines[0];
}

// A command line that must be refused. The cases are built before any fixture exists, so they
// cannot know the temporary path and carry the word DATA in its place.
struct CommandLineCase {
    std::string label;
    std::vector<std::string> args;  // "DATA" stands for the test's data folder
    std::string message;            // expected in the first line after "coaster: "
};
inline void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.label; }

class E2eCommandLineTest : public E2eTest, public ::testing::WithParamInterface<CommandLineCase> {};

// Runs the program through Coaster rather than Play, because Play would put its own options first;
// the analytics command could then not lead the line.
TEST_P(E2eCommandLineTest, BadArgumentPrintsUsageExitsTwoAndTouchesNothing) {
    const CommandLineCase& c = GetParam();
    const std::string data = PathOf("data");
    // A copy, since the parameter is const and DATA is replaced in place.
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        if (arg == "DATA") arg = data;
    }
    const ProcessResult run = Coaster(args);
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    EXPECT_TRUE(run.err.starts_with("coaster: ")) << run.err;
    EXPECT_NE(SplitLines(run.err).front().find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // Holds only while the program checks all its arguments before it creates the data folder.
    EXPECT_FALSE(fs::exists(data)) << "a rejected command line created the data folder";
}

// Each case passes DATA, so the folder check can catch a program that creates it too early.
// MissingValue ends right after --trace, leaving no value to take. The last case uses an option
// that is valid for a game run but not for the analytics command.
INSTANTIATE_TEST_SUITE_P(
    E2eCases, E2eCommandLineTest,
    ::testing::Values(CommandLineCase{"UnknownOption", {"--data-dir", "DATA", "--headless", "--bogus"}, "'--bogus'"},
                      CommandLineCase{"BadSeconds", {"--data-dir", "DATA", "--seconds", "0"}, "--seconds"},
                      CommandLineCase{"UnknownGame", {"--data-dir", "DATA", "--game", "golf"}, "'golf'"},
                      CommandLineCase{"MissingValue", {"--data-dir", "DATA", "--trace"}, "--trace"},
                      CommandLineCase{"PlayOptionOnAnalytics", {"analytics", "--data-dir", "DATA", "--seconds", "1"},
                                      "'--seconds'"}),
    [](const auto& info) { return info.param.label; });

// Usage that was asked for goes to standard output with exit code 0, whereas a refused command
// line prints it on standard error with exit code 2.
TEST_F(E2eTest, HelpPrintsUsageAndExitsZero) {
    const ProcessResult run = Coaster({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_TRUE(run.out.starts_with("usage:")) << run.out;
    EXPECT_EQ(run.err, "");
}

// An output path that cannot be created, and the option that receives it.
struct UnwritableCase {
    std::string label;
    std::string option;
    std::string path;  // inside the test folder, where "blocker" is a regular file
};
inline void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.label; }

class E2eUnwritableTest : public E2eTest, public ::testing::WithParamInterface<UnwritableCase> {};

// A regular file sits where a folder is needed. Nothing can be created beneath a file whatever the
// user's permissions, so the failure also happens when the tests run as root.
TEST_P(E2eUnwritableTest, ClearMessageNamingThePathAndExitTwo) {
    const UnwritableCase& c = GetParam();
    WriteFile("blocker", "a plain file");
    const std::string path = PathOf(c.path);
    std::vector<std::string> args = {"--headless", "--seconds", "1", c.option, path};
    // The trace case gets a usable data folder, which leaves the trace path as the only thing that
    // can fail. The data folder cases must not be given the option twice.
    if (c.option != "--data-dir") args.insert(args.end(), {"--data-dir", PathOf("data")});
    const ProcessResult run = Coaster(args);
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    const std::vector<std::string> lines = SplitLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    // The quotes on both sides demand the exact path that was passed: a message naming only the
    // blocker would not match blocker/data.
    EXPECT_NE(lines[0].find("'" + path + "'"), std::string::npos) << lines[0];
    EXPECT_EQ(ReadFile(PathOf("blocker")), "a plain file") << "the file in the way was changed";
}

INSTANTIATE_TEST_SUITE_P(E2eCases, E2eUnwritableTest,
                         ::testing::Values(UnwritableCase{"DataDirUnderAFile", "--data-dir", "blocker/data"},
                                           UnwritableCase{"DataDirIsAFile", "--data-dir", "blocker"},
                                           UnwritableCase{"TraceUnderAFile", "--trace", "blocker/trace.jsonl"}),
                         [](const auto& info) { return info.param.label; });

// ---- the player's data ----------------------------------------------------------------------

struct DamagedFileCase {
    // Names the test and stands in for the content in failure messages, where the raw bytes would
    // be unreadable.
    std::string label;
    std::string content;
};
inline void PrintTo(const DamagedFileCase& c, std::ostream* out) { *out << c.label; }

class E2eDamagedPlayerFileTest : public E2eTest, public ::testing::WithParamInterface<DamagedFileCase> {};

// Puts the damaged file in place before the program's first start, then follows it through two
// runs: the first must move it aside, report it once and create a new one, and the second must
// find nothing wrong. No --game is given, so the file is that of the default game, sling.
TEST_P(E2eDamagedPlayerFileTest, IsMovedAsideWithOneErrorAndTheRunGoesOn) {
    const std::string& damaged = GetParam().content;
    const fs::path data = PathOf("data");
    fs::create_directories(data);
    const fs::path file = data / "player-sling.db";
    std::ofstream(file, std::ios::binary) << damaged;

    const ProcessResult run = Play(data.string(), {"--seconds", "1", "--trace", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    const std::vector<std::string> errors = SplitLines(run.err);
    ASSERT_EQ(errors.size(), 1u) << run.err;
    EXPECT_NE(errors[0].find("error"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    // The same error must also appear once in the trace, as a log line. Each comparison adds 1 for
    // an error and 0 for any other level.
    int errorLogs = 0;
    for (const json& line : LinesOf(ParseTrace(run.out), "log")) errorLogs += line.value("level", "") == "error";
    EXPECT_EQ(errorLogs, 1) << run.out;

    // Only the fixed part of the new name is matched; what follows the last hyphen is left open.
    const std::vector<fs::path> aside = FilesStartingWith(data, "player-sling.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged) << "the damaged file was kept as it was";
    // The SQLite header is 16 bytes long, including a zero byte at the end. The explicit length
    // keeps that byte; without it the string would stop at 15 characters.
    EXPECT_TRUE(ReadFile(file).starts_with(std::string("SQLite format 3\0", 16))) << "no fresh player file";

    // The fresh file is a good one: the next run starts without a word.
    const ProcessResult again = Play(data.string(), {"--seconds", "1"});
    EXPECT_EQ(again.exitCode, 0) << again.Describe();
    EXPECT_EQ(again.err, "");
    // Still the one file from the first run, so the second run moved nothing aside.
    EXPECT_EQ(FilesStartingWith(data, "player-sling.db.corrupt-").size(), 1u);
}

// Fills a buffer from a linear congruential generator with a fixed start value, so the bytes look
// random yet are the same on every run and a failure can be repeated.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition. The byte is taken from bits 16 to
        // 23, because the lowest bits of such a generator repeat after short cycles. The first
        // step gives 3554416254, whose byte is 0xDC.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// The garbage starts with 0xDC, so it fails at the header already. The torn file is 16 header
// bytes plus 4080 of garbage, 4096 in all, and gets past a check of the header alone.
INSTANTIATE_TEST_SUITE_P(
    E2eCases, E2eDamagedPlayerFileTest,
    ::testing::Values(DamagedFileCase{"GarbageBytes", Garbage(8192)},
                      // A database header over a torn body: looks like a player file until it is read.
                      DamagedFileCase{"TornDatabase", std::string("SQLite format 3\0", 16) + Garbage(4080)}),
    [](const auto& info) { return info.param.label; });

// All three commands share one data folder: the first shows that an unused one prints nothing and
// still succeeds, the second plays a game, and the third prints what that game left in the queue.
// The game's own trace serves as the list to compare with.
TEST_F(E2eTest, AnalyticsCommandPrintsTheQueuedEventsAsJsonLines) {
    const std::string data = PathOf("data");
    const ProcessResult fresh = Coaster({"analytics", "--data-dir", data});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.Describe();
    EXPECT_EQ(fresh.out, "") << "a new player has sent nothing";

    const ProcessResult run = Play(data, {"--seconds", "2", "--trace", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    const ProcessResult printed = Coaster({"analytics", "--data-dir", data});
    ASSERT_EQ(printed.exitCode, 0) << printed.Describe();
    EXPECT_EQ(printed.err, "");

    // The queue holds what the run reported, in the same order.
    const std::vector<json> traced = LinesOf(ParseTrace(run.out), "analytics");
    const std::vector<json> queued = ParseTrace(printed.out);
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(queued.size(), traced.size()) << printed.out;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_TRUE(queued[i].contains("id") && queued[i]["id"].is_number_integer()) << queued[i];
        // The two defaults differ on purpose: a key missing from both lines gives "?" against an
        // empty string and fails, where equal defaults would let it pass.
        EXPECT_EQ(queued[i].value("status", "?"), traced[i].value("status", "")) << queued[i];
        EXPECT_EQ(queued[i].value("name", "?"), traced[i].value("name", "")) << queued[i];
    }
}

}  // namespace
}  // namespace coaster_test
