// End-to-end: the slingshot game (the default one) played by a script, from the start button to the scene's reload.
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using coaster_test::Count;
using coaster_test::FrameOf;
using coaster_test::IndexOf;
using coaster_test::ParseTrace;
using coaster_test::StartAndPullFully;
using coaster_test::TimeOf;
using nlohmann::json;

class SlingE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    // Plays `script` on the default game with the player data of this test; the trace comes on standard output.
    coaster_test::ProcessResult Play(const std::string& script, int seed, int seconds,
                                     const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> args = {"--seed", std::to_string(seed), "--seconds", std::to_string(seconds)};
        args.insert(args.end(), extra.begin(), extra.end());
        return coaster_test::PlayScript((temp.path() / "sling.txt").string(), script, (temp.path() / "data").string(),
                                        args);
    }

    coaster_test::TempFolder temp;
};

TEST_F(SlingE2eTest, AFullPullRidesWithTapsLandsWinsAndTheNextRunPlaysLevelOne) {
    const std::string script = std::string(StartAndPullFully) +
                               "wait 3\n"  // the glide onto the road and the ride's first second
                               "tap 540 1200\n"
                               "wait 0.3\n"
                               "tap 540 1200\n"
                               "wait 0.3\n"
                               "tap 540 1200\n"
                               "wait 19\n"  // the landing, the win 2 s later and the end page 2 s after that
                               "click NextButton\n";
    const coaster_test::ProcessResult run = Play(script, 3, 30, {"--watch", "SpeedParticle"});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "") << "a won level reports nothing";
    const std::vector<json> trace = ParseTrace(run.out);

    ASSERT_EQ(Count(trace, "analytics"), 2) << run.out.substr(0, 4000);
    const int start = IndexOf(trace, "analytics", {{"status", "Start"}, {"name", "Level 0"}});
    const int complete = IndexOf(trace, "analytics", {{"status", "Complete"}, {"name", "Level 0"}});
    ASSERT_GE(start, 0);
    ASSERT_GT(complete, start);

    // The taps reached the riding wagon: its speed trail lit at the third and went out at the road's end.
    const int lit = IndexOf(trace, "active", {{"name", "SpeedParticle"}, {"active", true}});
    const int out = IndexOf(trace, "active", {{"name", "SpeedParticle"}, {"active", false}}, lit + 1);
    ASSERT_GT(lit, start);
    ASSERT_GT(out, lit);
    EXPECT_LT(out, complete) << "the road ends before the landing";
    // 2 s from the landing to the win, 2 s more to the end screen: the level lasts well beyond those.
    EXPECT_GT(TimeOf(trace, complete) - TimeOf(trace, out), 4.0);

    // Leaving the won level with the end page's next button: the level advances, the play counts, and
    // GameScene loads again, all in the frame of the click.
    EXPECT_EQ(Count(trace, "prefs", {{"key", "PlayerLevel"}}), 1);
    EXPECT_EQ(Count(trace, "prefs", {{"key", "PlayerPlayCount"}}), 1);
    const int level = IndexOf(trace, "prefs", {{"key", "PlayerLevel"}, {"value", 1}});
    const int plays = IndexOf(trace, "prefs", {{"key", "PlayerPlayCount"}, {"value", 1}});
    const int reload = IndexOf(trace, "scene", {{"name", "GameScene"}}, complete);
    ASSERT_GT(level, complete);
    ASSERT_GT(plays, level);
    ASSERT_GT(reload, plays);
    EXPECT_EQ(Count(trace, "scene"), 2) << "the first load and one reload";
    for (const int line : {level, plays, reload}) EXPECT_EQ(FrameOf(trace, line), FrameOf(trace, complete));
    EXPECT_EQ(FrameOf(trace, IndexOf(trace, "click", {{"name", "NextButton"}})), FrameOf(trace, complete));

    // The level was saved: the next run on the same player data starts level 1.
    const coaster_test::ProcessResult next = Play("wait 0.2\nclick StartButton\n", 3, 1);
    ASSERT_EQ(next.exitCode, 0) << next.Describe();
    const std::vector<json> nextTrace = ParseTrace(next.out);
    ASSERT_EQ(Count(nextTrace, "analytics"), 1) << next.out.substr(0, 4000);
    EXPECT_GE(IndexOf(nextTrace, "analytics", {{"status", "Start"}, {"name", "Level 1"}}), 0) << next.out.substr(0, 4000);
}

TEST_F(SlingE2eTest, ASidewaysDragFailsTheLevelAndLeavesThePlayerLevelAlone) {
    const coaster_test::ProcessResult run = Play(
        "wait 0.5\n"
        "click StartButton\n"
        "wait 0.5\n"
        "down 300 900\n"
        "move 900 900 0.5\n"  // straight across: a full swing to the side, no pull at all
        "up\n"
        "wait 4.5\n"  // 2 s to the failure and 2 s to the end page
        "click RetryButton\n",
        11, 8, {"--watch", "UIGameEnd"});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    // The sideways failure's developer line is the only thing said.
    EXPECT_EQ(run.err, "coaster: info: 1\n");
    const std::vector<json> trace = ParseTrace(run.out);

    ASSERT_EQ(Count(trace, "analytics"), 2) << run.out.substr(0, 4000);
    const int start = IndexOf(trace, "analytics", {{"status", "Start"}, {"name", "Level 0"}});
    const int released = IndexOf(trace, "log", {{"level", "info"}, {"text", "1"}});
    const int fail = IndexOf(trace, "analytics", {{"status", "Fail"}, {"name", "Level 0"}});
    ASSERT_GE(start, 0);
    ASSERT_GT(released, start);
    ASSERT_GT(fail, released);
    // 2 s to the failure and 2 s to the end screen, each counted from the frame it began in; the failure is
    // reported when the player leaves it with retry.
    const int page = IndexOf(trace, "active", {{"name", "UIGameEnd"}, {"active", true}});
    ASSERT_GT(page, released);
    ASSERT_LT(page, fail);
    EXPECT_NEAR(TimeOf(trace, page) - TimeOf(trace, released), 4.0, 1e-4);
    EXPECT_EQ(FrameOf(trace, IndexOf(trace, "click", {{"name", "RetryButton"}})), FrameOf(trace, fail));

    EXPECT_EQ(Count(trace, "prefs", {{"key", "PlayerLevel"}}), 0) << "a lost level does not advance";
    EXPECT_EQ(Count(trace, "prefs", {{"key", "PlayerPlayCount"}}), 1);
    const int plays = IndexOf(trace, "prefs", {{"key", "PlayerPlayCount"}, {"value", 1}});
    const int reload = IndexOf(trace, "scene", {{"name", "GameScene"}}, fail);
    ASSERT_GT(plays, fail);
    ASSERT_GT(reload, plays);
    EXPECT_EQ(FrameOf(trace, reload), FrameOf(trace, fail));
}

}  // namespace
