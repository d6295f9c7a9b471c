// End-to-end: the soak mode plays each game with random touches, clicks and reloads for a little wall time; under
// the asan preset this is the short soak of the sanitizer build.
#include "tests/support/coaster_exe.h"
#include "tests/app/child_process.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using coaster_test::RunProcess;
using coaster_test::SplitLines;

class SoakE2eTest : public ::testing::TestWithParam<std::string> {
protected:
    coaster_test::TempFolder temp;
};

TEST_P(SoakE2eTest, RunsFramesAndReloadsForItsWallTimeAndReportsThem) {
    const coaster_test::ProcessResult run = RunProcess(
        coaster_test::CoasterExe(), {"--headless", "--soak", "2", "--game", GetParam(), "--seed", "11", "--data-dir",
                      (temp.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    std::smatch found;
    ASSERT_TRUE(std::regex_match(run.out, found, std::regex(R"(soak: (\d+) frames, (\d+) scene loads, [0-9.]+ s of wall time\n)")))
        << run.out.substr(0, 2000);
    // How many frames fit in the time depends on the machine (and the sanitizers); what they do is soak_test's.
    EXPECT_GT(std::stoi(found[1]), 0);
    EXPECT_GE(std::stoi(found[2]), 1);
    // The game's deliberate developer lines aside, nothing is reported.
    for (const std::string& line : SplitLines(run.err)) {
        EXPECT_TRUE(line == "coaster: info: 1" || line == "coaster: error: mfemfpmfep" ||
                    line == "coaster: info: rise again")
            << line;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SoakE2eTest, ::testing::Values("sling", "coaster", "kick"));

TEST(SoakE2eOptions, SoakMakesItsOwnInputSoScriptAndAutoplayAreRefused) {
    for (const char* other : {"--autoplay", "--script"}) {
        SCOPED_TRACE(other);
        const coaster_test::ProcessResult run = RunProcess(coaster_test::CoasterExe(), {"--headless", "--soak", "1", other, "2"});
        EXPECT_EQ(run.exitCode, 2) << run.Describe();
        EXPECT_EQ(run.err, "coaster: --soak makes its own touches and clicks: not with --script or --autoplay\n");
    }
    const coaster_test::ProcessResult bad = RunProcess(coaster_test::CoasterExe(), {"--soak", "0"});
    EXPECT_EQ(bad.exitCode, 2) << bad.Describe();
}

}  // namespace
