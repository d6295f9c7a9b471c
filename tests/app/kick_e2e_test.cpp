// End-to-end: the kick-and-fall game played by a script, from the start button to the scene's reload.
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using coaster_test::IndexOf;
using coaster_test::LinesOf;
using coaster_test::ParseTrace;
using coaster_test::SplitLines;
using nlohmann::json;

class KickE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    coaster_test::ProcessResult Play(const std::string& script, int seed) const {
        return coaster_test::PlayScript((temp.path() / "kick.txt").string(), script, (temp.path() / "data").string(),
                                        {"--game", "kick", "--seed", std::to_string(seed), "--seconds", "30", "--watch",
                                         "UIGamePlay,SuccessUI"});
    }

    coaster_test::TempFolder temp;
};

TEST_F(KickE2eTest, ScriptPlaysOneLevelToItsEndAndTheSceneReloads) {
    const std::string level =
        "wait 0.5\n"
        "click StartButton\n"
        "wait 1.5\n"
        "tap 540 1200\n"
        "wait 0.7\n"
        "tap 540 1200\n"
        "wait 0.7\n"
        "tap 540 1200\n"
        "wait 6\n";  // to well after the end page has come up
    // The end page offers next after a win and retry after a loss: a first run finds out which this seed plays.
    const coaster_test::ProcessResult look = Play(level, 7);
    ASSERT_EQ(look.exitCode, 0) << look.Describe();
    const bool won = IndexOf(ParseTrace(look.out), "active", {{"name", "SuccessUI"}, {"active", true}}) >= 0;
    const coaster_test::ProcessResult run = Play(level + (won ? "click NextButton\n" : "click RetryButton\n"), 7);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    // The rival's timed decisions are developer lines at error level; nothing else may be reported.
    for (const std::string& line : SplitLines(run.err)) {
        EXPECT_TRUE(line == "coaster: error: mfemfpmfep" || line == "coaster: info: rise again") << line;
    }

    const std::vector<json> trace = ParseTrace(run.out);
    const std::vector<json> analytics = LinesOf(trace, "analytics");
    const std::vector<json> scenes = LinesOf(trace, "scene");
    const std::vector<json> haptics = LinesOf(trace, "haptic");
    const std::vector<json> pages = LinesOf(trace, "active", {{"name", "UIGamePlay"}});
    ASSERT_EQ(analytics.size(), 2u) << run.out.substr(0, 4000);
    EXPECT_EQ(analytics[0].value("status", ""), "Start");
    EXPECT_EQ(analytics[0].value("name", ""), "Level 0");
    EXPECT_EQ(analytics[1].value("status", ""), won ? "Complete" : "Fail");
    EXPECT_EQ(analytics[1].value("name", ""), "Level 0");
    // The gameplay page: hidden at the load, shown at the start, hidden at the level's end.
    ASSERT_GE(pages.size(), 3u) << run.out.substr(0, 4000);
    const double endedAt = pages[2].value("t", 0.0);
    EXPECT_GT(endedAt - analytics[0].value("t", 0.0), 3) << "the flight takes a few seconds";
    EXPECT_LT(endedAt, 25);
    const double leftAt = analytics[1].value("t", 0.0);
    EXPECT_GT(leftAt - endedAt, 2) << "the result is recorded when the end page is left";

    ASSERT_EQ(scenes.size(), 2u) << "the load and one reload";
    EXPECT_EQ(scenes[1].value("name", ""), "GameScene");
    EXPECT_DOUBLE_EQ(scenes[1].value("t", 0.0), leftAt) << "reloaded as the result is recorded";
    ASSERT_FALSE(haptics.empty()) << "the landing is felt";
    EXPECT_EQ(haptics[0].value("haptic", ""), "LightImpact");
}

}  // namespace
