// End-to-end: the roller-coaster game played by a script, from the start button through the end page's next or
// retry to the scene's reload, on its own player profile.
#include "engine/platform/profile.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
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

constexpr int TenMillion = 10'000'000;

// The sling game's gesture, ten taps once the train is on the track, and next once the end page is up (the
// ride ends some 12.5 s after the start, the page comes 2 s later).
std::string FullRideScript() {
    std::string script = std::string(StartAndPullFully) + "wait 1\n";
    for (int i = 0; i < 10; ++i) script += "tap 540 1200\nwait 0.1\n";
    script += "wait 13\nclick NextButton\n";
    return script;
}

class CoasterE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    std::string dataDir() const { return (temp.path() / "data").string(); }

    coaster_test::ProcessResult Play(const std::string& game, const std::string& script, int seconds) const {
        return coaster_test::PlayScript((temp.path() / (game + ".txt")).string(), script, dataDir(),
                                        {"--game", game, "--seed", "5", "--seconds", std::to_string(seconds)});
    }

    // The Currency in the game's profile file, or `missing` when the key was never written.
    int StoredCurrency(const std::string& game, int missing = -1) const {
        const auto profile = engine::Profile::Open(dataDir(), game);
        EXPECT_TRUE(profile.ok()) << profile.error();
        return profile ? profile.value()->prefs().GetInt("Currency", missing) : missing;
    }
    void StoreCurrency(const std::string& game, int value) const {
        const auto profile = engine::Profile::Open(dataDir(), game);
        ASSERT_TRUE(profile.ok()) << profile.error();
        profile.value()->prefs().SetInt("Currency", value);
    }

    coaster_test::TempFolder temp;
};

TEST_F(CoasterE2eTest, AFullPullRidesTheLoopCompletesTheLevelAndLeavesTheSlingProfileAlone) {
    // The sling game has a profile of its own, with its own coins.
    StoreCurrency("sling", 250);

    const auto begin = std::chrono::steady_clock::now();
    const coaster_test::ProcessResult run = Play("coaster", FullRideScript(), 30);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    RecordProperty("level_wall_seconds", std::to_string(wallSeconds));
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "") << "a won level reports nothing";
    const std::vector<json> trace = ParseTrace(run.out);

    // Before the first frame the wagons give the player ten million.
    const int currency = IndexOf(trace, "prefs", {{"key", "Currency"}, {"value", TenMillion}});
    ASSERT_GE(currency, 0) << run.out.substr(0, 4000);
    EXPECT_EQ(FrameOf(trace, currency), 1);

    ASSERT_EQ(Count(trace, "analytics"), 2) << run.out.substr(0, 4000);
    const int start = IndexOf(trace, "analytics", {{"status", "Start"}, {"name", "Level 0"}});
    const int complete = IndexOf(trace, "analytics", {{"status", "Complete"}, {"name", "Level 0"}});
    ASSERT_GE(start, 0);
    ASSERT_GT(complete, start);
    // At 30 a second round a loop of about 300, 2 s until the end page, and the script's wait for next.
    const double played = TimeOf(trace, complete) - TimeOf(trace, start);
    RecordProperty("level_game_seconds", std::to_string(played));
    EXPECT_GT(played, 12);
    EXPECT_LT(played, 20);
    // Every tap of the ride is felt (0.13 s apart, over the 0.1 s limit), and the win pays its glide coin.
    EXPECT_EQ(Count(trace, "haptic", {{"haptic", "LightImpact"}}), 10);
    const int reward = IndexOf(trace, "prefs", {{"key", "Currency"}, {"value", TenMillion + 10}}, start);
    ASSERT_GT(reward, start);
    EXPECT_LT(reward, complete);

    const int level = IndexOf(trace, "prefs", {{"key", "PlayerLevel"}, {"value", 1}}, complete);
    const int reload = IndexOf(trace, "scene", {{"name", "GameScene"}}, complete);
    ASSERT_GT(level, complete);
    ASSERT_GT(reload, level);

    // The reloaded level's wagons give the ten million again.
    EXPECT_EQ(StoredCurrency("coaster"), TenMillion);
    EXPECT_EQ(StoredCurrency("sling"), 250) << "the coaster's ten million went to the sling game's profile";
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "data" / "player-coaster.db"));

    // The sling game played on the same data folder still has its own coins and its own level.
    const coaster_test::ProcessResult sling = Play("sling", "wait 0.2\nclick StartButton\n", 1);
    ASSERT_EQ(sling.exitCode, 0) << sling.Describe();
    const std::vector<json> slingTrace = ParseTrace(sling.out);
    EXPECT_GE(IndexOf(slingTrace, "analytics", {{"status", "Start"}, {"name", "Level 0"}}), 0) << sling.out.substr(0, 4000);
    EXPECT_EQ(Count(slingTrace, "prefs", {{"key", "Currency"}}), 0);
    EXPECT_EQ(StoredCurrency("sling"), 250);
}

TEST_F(CoasterE2eTest, ASidewaysDragThrowsTheWagonOffFailsTheLevelAndRetryPlaysItAgain) {
    const coaster_test::ProcessResult run = Play("coaster",
                                                 "wait 0.5\n"
                                                 "click StartButton\n"
                                                 "wait 0.5\n"
                                                 "down 300 900\n"
                                                 "move 900 900 0.5\n"  // straight across: a full swing, no pull
                                                 "up\n"
                                                 "wait 5\n"  // failed 2 s after the throw, the page 2 s later
                                                 "click RetryButton\n",
                                                 9);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "");
    const std::vector<json> trace = ParseTrace(run.out);
    ASSERT_EQ(Count(trace, "analytics"), 2) << run.out.substr(0, 4000);
    const int start = IndexOf(trace, "analytics", {{"status", "Start"}, {"name", "Level 0"}});
    const int fail = IndexOf(trace, "analytics", {{"status", "Fail"}, {"name", "Level 0"}});
    ASSERT_GE(start, 0);
    ASSERT_GT(fail, start);
    EXPECT_EQ(Count(trace, "prefs", {{"key", "PlayerLevel"}}), 0) << "a lost level does not advance";
    EXPECT_GT(IndexOf(trace, "scene", {{"name", "GameScene"}}, fail), fail) << "retry loads the level again";
    EXPECT_EQ(Count(trace, "prefs", {{"key", "Currency"}, {"value", TenMillion + 10}}), 0) << "a loss pays nothing";
}

}  // namespace
