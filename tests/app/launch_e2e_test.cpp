// End-to-end: the slingshot's launch as a newcomer plays it, from scripts: the drag hint, a stray tap, the same
// drag at any frame rate, a thumb's drift, and the end page saying why a launch lost and what a win earned.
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
using coaster_test::LinesOf;
using coaster_test::ParseTrace;
using nlohmann::json;

// The README's drag: straight down 600 pixels in half a second, from a finger on the wagon.
std::string Drag(int driftPixels, int pullPixels) {
    return "down 540 1400\nmove " + std::to_string(540 + driftPixels) + " " + std::to_string(1400 - pullPixels) +
           " 0.5\nup\n";
}

// The level, then the ride's taps and the time to land, win and show the end page.
const std::string Start = "wait 0.5\nclick StartButton\nwait 0.5\n";
const std::string RideToTheEnd = "wait 3\ntap 540 960\ntap 540 960\nwait 20\n";

class LaunchE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    std::vector<json> Play(const std::string& script, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--seed", "3", "--watch", "DragHint,EndReason,EndCoins"};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string data = (temp.path() / ("data" + std::to_string(++runs))).string();
        const coaster_test::ProcessResult run =
            coaster_test::PlayScript((temp.path() / "launch.txt").string(), script, data, args);
        EXPECT_EQ(run.exitCode, 0) << run.Describe();
        return ParseTrace(run.out);
    }

    // The last text the label showed; empty when it never showed one.
    static std::string LastText(const std::vector<json>& trace, const char* label) {
        const std::vector<json> texts = LinesOf(trace, "text", {{"name", label}});
        return texts.empty() ? std::string() : texts.back().value("text", "");
    }
    static bool Won(const std::vector<json>& trace) {
        return IndexOf(trace, "analytics", {{"status", "Complete"}}) >= 0 ||
               IndexOf(trace, "active", {{"name", "EndCoins"}, {"active", true}}) >= 0;
    }

    coaster_test::TempFolder temp;
    int runs = 0;
};

TEST_F(LaunchE2eTest, TheHintShowsUntilTheFingerGoesDownAndAStrayTapIsNotALaunch) {
    const std::vector<json> trace =
        Play(Start + "tap 540 960\nwait 0.5\n" + Drag(0, 600) + RideToTheEnd, {"--seconds", "26"});
    const int start = IndexOf(trace, "analytics", {{"status", "Start"}});
    ASSERT_GE(start, 0);
    const int shown = IndexOf(trace, "active", {{"name", "DragHint"}, {"active", true}});
    EXPECT_EQ(FrameOf(trace, shown), FrameOf(trace, start)) << "the hint comes with the start click";
    // The tap's finger hides it, and it comes back when the tap launched nothing; the drag's finger hides it.
    const int tapDown = IndexOf(trace, "active", {{"name", "DragHint"}, {"active", false}}, shown);
    const int back = IndexOf(trace, "active", {{"name", "DragHint"}, {"active", true}}, tapDown);
    const int dragDown = IndexOf(trace, "active", {{"name", "DragHint"}, {"active", false}}, back);
    ASSERT_GT(tapDown, shown);
    ASSERT_GT(back, tapDown);
    ASSERT_GT(dragDown, back);
    EXPECT_EQ(FrameOf(trace, back) - FrameOf(trace, tapDown), 1) << "a tap is down one frame, up the next";
    EXPECT_EQ(Count(trace, "active", {{"name", "DragHint"}, {"active", true}}), 2);

    // The stray tap did not fail the level: the drag after it rode, landed and won.
    EXPECT_EQ(Count(trace, "log", {{"text", "1"}}), 0) << "no sideways failure";
    ASSERT_TRUE(Won(trace));
    // Ten for the win and one a knocked crate, counted up on the end page to what the player's coins grew by.
    const std::vector<json> currency = LinesOf(trace, "prefs", {{"key", "Currency"}});
    ASSERT_FALSE(currency.empty());
    const int earned = currency.back().value("value", 0) - 10;
    EXPECT_GT(earned, 10);
    EXPECT_EQ(LastText(trace, "EndCoins"), "+" + std::to_string(earned));
    EXPECT_EQ(LastText(trace, "EndReason"), "") << "a won level shows no reason";
}

TEST_F(LaunchE2eTest, TheReadmeDragRidesAtAnyFrameRate) {
    for (const char* fps : {"30", "60", "120", "144"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const std::vector<json> trace = Play(Start + Drag(0, 600) + RideToTheEnd, {"--fps", fps, "--seconds", "25"});
        EXPECT_TRUE(Won(trace));
    }
}

struct FailCase {
    const char* name;
    int drift;
    int pull;
    const char* reason;  // empty: the launch rides
};

TEST_F(LaunchE2eTest, EachDragEndsAsItShouldAndALossSaysWhy) {
    const std::vector<FailCase> cases = {
        {"a full pull with a thumb's drift", 100, 600, ""},
        {"a sideways drag", 300, 500, "Pull straight down!"},
        {"a weak pull", 0, 200, "Pull harder!"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reason = c.reason;
        if (reason.empty()) {
            EXPECT_TRUE(Won(Play(Start + Drag(c.drift, c.pull) + RideToTheEnd, {"--seconds", "25"})));
            continue;
        }
        const std::vector<json> trace = Play(Start + Drag(c.drift, c.pull) + "wait 5\n", {"--seconds", "7"});
        EXPECT_GE(IndexOf(trace, "active", {{"name", "EndReason"}, {"active", true}}), 0) << "the end page came";
        EXPECT_EQ(LastText(trace, "EndReason"), reason);
        EXPECT_FALSE(Won(trace));
    }
}

TEST_F(LaunchE2eTest, TheRollerCoasterGameShowsTheHintAndSaysWhyItsLaunchLost) {
    for (const FailCase& c : {FailCase{"a sideways drag", 300, 500, "Pull straight down!"},
                              FailCase{"a weak pull", 0, 200, "Pull harder!"}}) {
        SCOPED_TRACE(c.name);
        const std::vector<json> trace =
            Play(Start + Drag(c.drift, c.pull) + "wait 6\n", {"--game", "coaster", "--seconds", "8"});
        const int start = IndexOf(trace, "analytics", {{"status", "Start"}});
        const int shown = IndexOf(trace, "active", {{"name", "DragHint"}, {"active", true}});
        ASSERT_GE(start, 0);
        EXPECT_EQ(FrameOf(trace, shown), FrameOf(trace, start));
        EXPECT_GT(IndexOf(trace, "active", {{"name", "DragHint"}, {"active", false}}, shown), shown);
        EXPECT_EQ(LastText(trace, "EndReason"), c.reason);
    }
}

}  // namespace
