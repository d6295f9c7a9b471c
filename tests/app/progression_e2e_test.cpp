// End-to-end: the game's progression played by scripts on the built executable: a chest level's coins, a market
// purchase that outlives a restart, and a kick level a player who does nothing loses once the rival is stronger.
#include "engine/platform/profile.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <string>
#include <vector>

namespace {

using coaster_test::IndexOf;
using coaster_test::LinesOf;
using coaster_test::ParseTrace;
using nlohmann::json;

class ProgressionE2eTest : public ::testing::Test {
protected:
    std::string DataDir() const { return (temp.path() / "data").string(); }

    coaster_test::ProcessResult Play(const std::string& game, const std::string& script,
                                     const std::vector<std::string>& more = {}) const {
        std::vector<std::string> args = {"--game", game, "--seed", "7"};
        args.insert(args.end(), more.begin(), more.end());
        return coaster_test::PlayScript((temp.path() / "script.txt").string(), script, DataDir(), args);
    }

    void Store(const std::string& game, const std::string& key, int value) const {
        const auto profile = engine::Profile::Open(DataDir(), game);
        ASSERT_TRUE(profile.ok()) << profile.error();
        profile.value()->prefs().SetInt(key, value);
    }

    // The last value of the key written in the trace, or `none`.
    static json LastWrite(const std::vector<json>& trace, const std::string& key, json none = nullptr) {
        const std::vector<json> writes = LinesOf(trace, "prefs", {{"key", key}});
        return writes.empty() ? none : writes.back()["value"];
    }

    // "knocked KIND N of M" at the level's end: {N, M}, or {-1, -1} when the level had no props of that kind.
    static std::pair<int, int> Knocked(const std::vector<json>& trace, const std::string& kind) {
        const std::regex line("knocked " + kind + " ([0-9]+) of ([0-9]+)");
        for (const json& log : LinesOf(trace, "log")) {
            std::smatch match;
            const std::string text = log.value("text", "");
            if (std::regex_match(text, match, line)) return {std::stoi(match[1]), std::stoi(match[2])};
        }
        return {-1, -1};
    }

    coaster_test::TempFolder temp;
};

// A good launch with three taps, ridden to the end page.
const std::string SlingLevel = std::string(coaster_test::StartAndPullFully) +
                               "wait 2\n"
                               "tap 540 1200\n"
                               "tap 540 1200\n"
                               "tap 540 1200\n"
                               "wait 24\n";

TEST_F(ProgressionE2eTest, TheFifthLevelHasAChestWhoseCoinsTheWagonKnocksAndThePlayerIsPaidFor) {
    for (const int level : {3, 4}) {
        Store("sling", "PlayerLevel", level);
        Store("sling", "Currency", 10);
        const coaster_test::ProcessResult run = Play("sling", SlingLevel);
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        const std::vector<json> trace = ParseTrace(run.out);
        const auto [coins, chest] = Knocked(trace, "ChestCoin");
        const auto [crates, walls] = Knocked(trace, "Crate");
        ASSERT_GT(walls, 0) << "every level has its crate walls";
        if (level == 3) {
            EXPECT_EQ(chest, -1) << "level 4 has no chest";
            continue;
        }
        EXPECT_EQ(chest, 6 * 16) << "six chests of 16 coins, from where a plain throw lands to the hardest";
        EXPECT_GE(coins, 4) << "a good throw lands in a chest";
        // Each knock pays its coin; the landing and the win pay more on top.
        EXPECT_GE(LastWrite(trace, "Currency", 10).get<int>() - 10, coins + crates + 10);
    }
}

TEST_F(ProgressionE2eTest, AMarketPurchaseIsPaidOnceAndStillOwnedAndWornAfterARestart) {
    Store("sling", "Currency", 200);
    const std::string buy = "wait 0.5\n"
                            "click MarketButton\n"
                            "wait 0.2\n"
                            "click MarketItem_FireTrail\n"
                            "wait 0.2\n"
                            "click MarketItem_OceanWagon\n"
                            "wait 0.2\n"
                            "click MarketBackButton\n"
                            "wait 0.2\n";
    const coaster_test::ProcessResult first = Play("sling", buy);
    ASSERT_EQ(first.exitCode, 0) << first.Describe();
    const std::vector<json> bought = ParseTrace(first.out);
    EXPECT_EQ(LastWrite(bought, "unlockKeyFire Trail"), 1);
    EXPECT_EQ(LastWrite(bought, "unlockKeyOcean Wagon"), 1);
    EXPECT_EQ(LastWrite(bought, "Currency"), 200 - 80 - 60);
    EXPECT_EQ(LastWrite(bought, "MarketChoiceTrail"), "Fire Trail");
    EXPECT_EQ(LastWrite(bought, "MarketChoiceSkin"), "Ocean Wagon");

    // Started again: the trail is lit when the level starts, and the cards say the items are owned, not for sale:
    // a tap on the worn skin puts it on again without a coin taken.
    const coaster_test::ProcessResult second =
        Play("sling",
             "wait 0.5\n"
             "click MarketButton\n"
             "wait 0.2\n"
             "click MarketItem_OceanWagon\n"
             "wait 0.2\n"
             "click MarketBackButton\n"
             "click StartButton\n"
             "wait 0.5\n",
             {"--watch", "MarketTrail,MarketStatus"});
    ASSERT_EQ(second.exitCode, 0) << second.Describe();
    const std::vector<json> again = ParseTrace(second.out);
    EXPECT_GE(IndexOf(again, "text", {{"name", "MarketStatus"}, {"text", "Ocean Wagon is on"}}), 0) << second.out;
    EXPECT_GE(IndexOf(again, "active", {{"name", "MarketTrail"}, {"active", true}}), 0) << "the fire trail is worn";
    EXPECT_EQ(LastWrite(again, "Currency"), nullptr) << "nothing paid twice";
    EXPECT_EQ(LastWrite(again, "unlockKeyOcean Wagon"), nullptr);
    const auto profile = engine::Profile::Open(DataDir(), "sling");
    ASSERT_TRUE(profile.ok()) << profile.error();
    EXPECT_EQ(profile.value()->prefs().GetInt("Currency", -1), 60);
}

TEST_F(ProgressionE2eTest, AKickPlayerWhoDoesNothingWinsTheFirstLevelAndLosesTheSixth) {
    const std::string idle = "wait 0.5\n"
                             "click StartButton\n"
                             "wait 16\n";
    for (const int level : {0, 5}) {
        Store("kick", "PlayerLevel", level);
        const coaster_test::ProcessResult run =
            Play("kick", idle + (level == 0 ? "click NextButton\n" : "click RetryButton\n"), {"--watch", "FailUI,SuccessUI"});
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        const std::vector<json> trace = ParseTrace(run.out);
        const std::string name = "Level " + std::to_string(level);
        EXPECT_GE(IndexOf(trace, "analytics", {{"name", name}, {"status", level == 0 ? "Complete" : "Fail"}}), 0)
            << run.out.substr(0, 3000);
        EXPECT_GE(IndexOf(trace, "active", {{"name", level == 0 ? "SuccessUI" : "FailUI"}, {"active", true}}), 0);
    }
}

}  // namespace
