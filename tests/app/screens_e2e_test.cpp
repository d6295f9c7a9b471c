// End-to-end: the level's screens of the slingshot game played by scripts: won and lost levels left through
// the end page's buttons, the end page's delay, and a purchase on the start page, read from the trace and the
// player's file.
#include "engine/platform/prefs_store.h"
#include "engine/platform/profile.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using coaster_test::FrameOf;
using coaster_test::IndexOf;
using coaster_test::IndicesOf;
using coaster_test::ParseTrace;
using coaster_test::Progression;
using coaster_test::TimeOf;
using nlohmann::json;

// A full pull straight down the screen, then three taps during the ride; the level is won some 22 s after
// the script's start (with the seed the tests use).
std::string StartAndRide() {
    return std::string(coaster_test::StartAndPullFully) +
           "wait 3\n"
           "tap 540 1200\n"
           "wait 0.3\n"
           "tap 540 1200\n"
           "wait 0.3\n"
           "tap 540 1200\n";
}
// From the last tap to well after the end page has come up: the landing, 2 s to the win, 2 s to the page.
constexpr const char* WaitForTheEndPage = "wait 19\n";

constexpr int Seed = 3;

class ScreensE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    std::string DataDir() const { return (temp.path() / "data").string(); }

    // Plays `script` on the slingshot game with this test's player data, watching the pages.
    coaster_test::ProcessResult Play(const std::string& script, int seconds) const {
        return coaster_test::PlayScript((temp.path() / "screens.txt").string(), script, DataDir(),
                                        {"--seed", std::to_string(Seed), "--seconds", std::to_string(seconds),
                                         "--watch", "UIGamePlay,UIGameEnd"});
    }

    // The player's file as the game opens it, for writing before a run and reading after it.
    std::unique_ptr<engine::Profile> OpenProfile() const {
        auto profile = engine::Profile::Open(DataDir(), "sling");
        if (!profile) {
            ADD_FAILURE() << profile.error();
            return nullptr;
        }
        return std::move(*profile);
    }

    // Each time the end page came up, it was 2 s after the gameplay page went with the level's end.
    static void ExpectTheEndPageTwoSecondsAfterEachEnd(const std::vector<json>& trace, std::size_t levels) {
        const std::vector<int> ended = IndicesOf(trace, "active", {{"name", "UIGamePlay"}, {"active", false}});
        const std::vector<int> shown = IndicesOf(trace, "active", {{"name", "UIGameEnd"}, {"active", true}});
        // The first hide of the gameplay page is the switcher's set-up at the load.
        ASSERT_EQ(shown.size(), levels);
        ASSERT_EQ(ended.size(), levels + IndicesOf(trace, "scene").size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int end = ended[2 * i + 1];
            EXPECT_NEAR(TimeOf(trace, shown[i]) - TimeOf(trace, end), 2.0, 1e-4) << "level " << i;
        }
    }

    coaster_test::TempFolder temp;
};

TEST_F(ScreensE2eTest, AWonFirstLevelIsLeftThroughNextTwoSecondsAfterItsEndPageCameUp) {
    const coaster_test::ProcessResult run =
        Play(StartAndRide() + WaitForTheEndPage + "click NextButton\nwait 0.5\n", 40);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "") << "a won level reports nothing";
    const std::vector<json> trace = ParseTrace(run.out);

    EXPECT_EQ(Progression(trace), (std::vector<std::string>{"Start Level 0", "Complete Level 0"})) << run.out.substr(0, 4000);
    ExpectTheEndPageTwoSecondsAfterEachEnd(trace, 1);

    // The level is left by the button, not by the page: the result, the level, the play count and the reload
    // come in the frame of the click.
    const int next = IndexOf(trace, "click", {{"name", "NextButton"}});
    const int page = IndexOf(trace, "active", {{"name", "UIGameEnd"}, {"active", true}});
    const int complete = IndexOf(trace, "analytics", {{"status", "Complete"}});
    const int level = IndexOf(trace, "prefs", {{"key", "PlayerLevel"}, {"value", 1}});
    const int plays = IndexOf(trace, "prefs", {{"key", "PlayerPlayCount"}, {"value", 1}});
    const std::vector<int> scenes = IndicesOf(trace, "scene");
    ASSERT_GT(page, 0);
    ASSERT_GT(next, page);
    EXPECT_GT(TimeOf(trace, next) - TimeOf(trace, page), 0.5) << "the page waited for the player";
    ASSERT_GT(complete, next);
    ASSERT_GT(level, complete);
    ASSERT_GT(plays, level);
    ASSERT_EQ(scenes.size(), 2u);
    ASSERT_GT(scenes[1], plays);
    for (const int line : {complete, level, plays, scenes[1]}) EXPECT_EQ(FrameOf(trace, line), FrameOf(trace, next));
    EXPECT_EQ(IndicesOf(trace, "prefs", {{"key", "PlayerLevel"}}).size(), 1u);
    EXPECT_EQ(IndicesOf(trace, "prefs", {{"key", "PlayerPlayCount"}}).size(), 1u);

    const auto profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->prefs().GetInt("PlayerLevel", -1), 1);
    EXPECT_EQ(profile->prefs().GetInt("PlayerPlayCount", -1), 1);
    // A coin for each knocked crate and ten for the win: two or three such levels buy the wagons' first level.
    EXPECT_GE(profile->prefs().GetInt("Currency", -1), 10 + 22);
}

TEST_F(ScreensE2eTest, AFailedLevelRetriedAndWonReportsStartFailStartCompleteAllOnLevelZero) {
    const std::string script =
        "wait 0.5\n"
        "click StartButton\n"
        "wait 0.5\n"
        "down 300 900\n"
        "move 900 900 0.5\n"  // a full swing to the side: the launch fails
        "up\n"
        "wait 4.5\n"          // 2 s to the failure, 2 s to the end page
        "click RetryButton\n" +
        StartAndRide() + WaitForTheEndPage + "click NextButton\nwait 0.5\n";
    const coaster_test::ProcessResult run = Play(script, 45);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "coaster: info: 1\n") << "the sideways failure's developer line only";
    const std::vector<json> trace = ParseTrace(run.out);

    EXPECT_EQ(Progression(trace),
              (std::vector<std::string>{"Start Level 0", "Fail Level 0", "Start Level 0", "Complete Level 0"}))
        << run.out.substr(0, 4000);
    ExpectTheEndPageTwoSecondsAfterEachEnd(trace, 2);
    const int retry = IndexOf(trace, "click", {{"name", "RetryButton"}});
    const int fail = IndexOf(trace, "analytics", {{"status", "Fail"}});
    ASSERT_GE(retry, 0);
    EXPECT_EQ(FrameOf(trace, fail), FrameOf(trace, retry));
    EXPECT_EQ(IndicesOf(trace, "prefs", {{"key", "PlayerLevel"}}).size(), 1u) << "only the win advances";
    EXPECT_EQ(IndicesOf(trace, "scene").size(), 3u);

    const auto profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->prefs().GetInt("PlayerLevel", -1), 1);
    EXPECT_EQ(profile->prefs().GetInt("PlayerPlayCount", -1), 2);
}

TEST_F(ScreensE2eTest, APurchaseWithExactlyThePriceLeavesNoCoinsAndTheButtonNoLongerTakesAPress) {
    {
        const auto profile = OpenProfile();
        ASSERT_NE(profile, nullptr);
        profile->prefs().SetInt("Currency", 40);  // the roller's first price
    }
    const coaster_test::ProcessResult run = Play(
        "wait 0.3\n"
        "click UpgradeButton_Roller\n"
        "wait 0.3\n"
        "click UpgradeButton_Roller\n"  // pressed again, now that it cannot be paid
        "wait 0.3\n",
        2);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "");
    const std::vector<json> trace = ParseTrace(run.out);

    EXPECT_EQ(IndicesOf(trace, "click", {{"name", "UpgradeButton_Roller"}}).size(), 1u) << "one purchase";
    const int level = IndexOf(trace, "prefs", {{"key", "levelKeyRoller"}, {"value", 1}});
    const int paid = IndexOf(trace, "prefs", {{"key", "Currency"}, {"value", 0}});
    ASSERT_GE(level, 0) << run.out.substr(0, 4000);
    EXPECT_GT(paid, level) << "the level is raised, then the price taken";
    EXPECT_EQ(IndicesOf(trace, "prefs", {{"key", "Currency"}}).size(), 1u);
    EXPECT_TRUE(Progression(trace).empty()) << "buying starts no level";
    const std::vector<int> haptics = IndicesOf(trace, "haptic");
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(trace[static_cast<std::size_t>(haptics[0])].value("haptic", ""), "Success") << "the purchase is felt";

    const auto profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->prefs().GetInt("Currency", -1), 0);
    EXPECT_EQ(profile->prefs().GetInt("levelKeyRoller", -1), 1);
}

}  // namespace
