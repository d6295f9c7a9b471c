// End-to-end: the built-in player plays whole levels of the executable, its lines agree with the game's own
// records, and a second run carries on from where the first one left the player.
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/coaster_exe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Line {
    int level = 0;
    bool complete = false;
    int coins = 0;
    double seconds = 0;
};

// Every line of standard output must be a level line; false (with a failure) otherwise.
bool ParseLines(const std::string& out, std::vector<Line>& lines) {
    static const std::regex pattern(R"(level (\d+): (complete|failed), coins (-?\d+), (\d+\.\d) s)");
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, pattern)) {
            ADD_FAILURE() << "not a level line: " << text;
            return false;
        }
        lines.push_back({std::stoi(match[1]), match[2] == "complete", std::stoi(match[3]), std::stod(match[4])});
    }
    return true;
}

// The progression events of the trace the run wrote to `traceFile`, as "Start Level 0", "Complete Level 0", ...
std::vector<std::string> Progression(const std::string& traceFile) {
    return coaster_test::Progression(coaster_test::ParseTrace(coaster_test::ReadFile(traceFile)));
}

class AutoplayE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    coaster_test::ProcessResult Autoplay(int levels, int seed, const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> args = {"--headless", "--autoplay", std::to_string(levels), "--data-dir",
                                         (temp.path() / "data").string(), "--seed", std::to_string(seed)};
        args.insert(args.end(), extra.begin(), extra.end());
        return coaster_test::RunProcess(coaster_test::CoasterExe(), args, std::chrono::seconds(300));
    }

    std::string TracePath(const std::string& name) const { return (temp.path() / name).string(); }

    // Each level follows from the one before: a win moves on, a loss plays the same level again.
    static void ExpectLevelsFollow(const std::vector<Line>& lines, int firstLevel) {
        int expected = firstLevel;
        for (const Line& line : lines) {
            EXPECT_EQ(line.level, expected);
            EXPECT_GT(line.seconds, 1.0);
            EXPECT_LT(line.seconds, 120.0);
            expected = line.level + (line.complete ? 1 : 0);
        }
    }

    // The level the player will see next, after these lines.
    static int Reached(const std::vector<Line>& lines) { return lines.back().level + (lines.back().complete ? 1 : 0); }

    // The lines say what the game recorded: a start and the result for every level, in order.
    static void ExpectTraceAgrees(const std::vector<Line>& lines, const std::vector<std::string>& progression) {
        std::vector<std::string> expected;
        for (const Line& line : lines) {
            const std::string name = "Level " + std::to_string(line.level - 1);
            expected.push_back("Start " + name);
            expected.push_back((line.complete ? "Complete " : "Fail ") + name);
        }
        EXPECT_EQ(progression, expected);
    }

    // Two levels of `game` (not the default one), each following from the one before, as its trace has them.
    void ExpectTwoLevelsOf(const std::string& game, int seed) const {
        const std::string trace = TracePath(game + ".jsonl");
        const coaster_test::ProcessResult run = Autoplay(2, seed, {"--game", game, "--trace", trace});
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        std::vector<Line> lines;
        ASSERT_TRUE(ParseLines(run.out, lines)) << run.out;
        ASSERT_EQ(lines.size(), 2u) << run.out;
        ExpectLevelsFollow(lines, 1);
        ExpectTraceAgrees(lines, Progression(trace));
    }

    coaster_test::TempFolder temp;
};

TEST_F(AutoplayE2eTest, FiveSlingLevelsAndASecondRunCarriesOn) {
    const coaster_test::ProcessResult first = Autoplay(5, 7, {"--trace", TracePath("first.jsonl")});
    ASSERT_EQ(first.exitCode, 0) << first.Describe();
    std::vector<Line> lines;
    ASSERT_TRUE(ParseLines(first.out, lines)) << first.out;
    ASSERT_EQ(lines.size(), 5u) << first.out;
    ExpectLevelsFollow(lines, 1);
    ExpectTraceAgrees(lines, Progression(TracePath("first.jsonl")));
    int wins = 0;
    for (const Line& line : lines) wins += line.complete ? 1 : 0;
    EXPECT_GE(wins, 3) << "mostly good launches win:\n" << first.out;

    // The same data folder: the second run starts where the first one left the player.
    const coaster_test::ProcessResult second = Autoplay(2, 8);
    ASSERT_EQ(second.exitCode, 0) << second.Describe();
    std::vector<Line> more;
    ASSERT_TRUE(ParseLines(second.out, more)) << second.out;
    ASSERT_EQ(more.size(), 2u) << second.out;
    ExpectLevelsFollow(more, Reached(lines));
    EXPECT_GE(more.front().coins, 0);
}

TEST_F(AutoplayE2eTest, TheSameSeedPlaysTheSameLevels) {
    const coaster_test::ProcessResult first = Autoplay(2, 21, {"--data-dir", TracePath("a")});
    const coaster_test::ProcessResult second = Autoplay(2, 21, {"--data-dir", TracePath("b")});
    ASSERT_EQ(first.exitCode, 0) << first.Describe();
    ASSERT_EQ(second.exitCode, 0) << second.Describe();
    EXPECT_EQ(first.out, second.out);
}

TEST_F(AutoplayE2eTest, TwoKickLevels) { ExpectTwoLevelsOf("kick", 3); }

TEST_F(AutoplayE2eTest, TwoLevelsOfThePathFollowingGame) {
    // The same drag launches its wagon, and its end page is left by next or retry as the sling game's.
    ExpectTwoLevelsOf("coaster", 5);
}

TEST_F(AutoplayE2eTest, ALowerFrameRateStillPullsTheSlingFully) {
    // At 30 frames a second half the pixels make the same pull; a run of good launches still wins.
    const coaster_test::ProcessResult run = Autoplay(3, 7, {"--fps", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    std::vector<Line> lines;
    ASSERT_TRUE(ParseLines(run.out, lines)) << run.out;
    ASSERT_EQ(lines.size(), 3u) << run.out;
    ExpectLevelsFollow(lines, 1);
    EXPECT_TRUE(lines.front().complete || lines[1].complete || lines[2].complete) << run.out;
}

TEST_F(AutoplayE2eTest, AScriptAndTheBuiltInPlayerDoNotGoTogether) {
    const std::string script = TracePath("script.txt");
    std::ofstream(script) << "wait 1\n";
    const coaster_test::ProcessResult run = Autoplay(1, 1, {"--script", script});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "coaster: --script and --autoplay cannot be used together: the built-in player makes the touches and "
              "clicks itself\n");
}

}  // namespace
