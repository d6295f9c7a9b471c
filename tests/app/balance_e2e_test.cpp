// The game's balance as the built-in player meets it, held on the built executable: a slingshot level pays more
// once upgrades are bought, a player who wins can buy the first car within three won levels, and the built-in
// player wins most slingshot levels but not every kick level.
#include "data/asset_folder.h"
#include "engine/platform/profile.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <numeric>
#include <string>
#include <vector>

namespace {

using coaster_test::ParseTrace;
using coaster_test::SplitLines;
using nlohmann::json;

struct Play {
    bool won = false;
    int earned = 0;  // what the end page counted up to
};

class BalanceE2eTest : public ::testing::Test {
protected:
    // `levels` plays of the built-in player with seed 7 in a data folder of its own (`name`).
    std::vector<Play> Autoplay(const std::string& game, int levels, const std::string& name) const {
        const std::string data = (temp.path() / name).string();
        const std::string trace = (temp.path() / (name + ".trace")).string();
        const coaster_test::ProcessResult run = coaster_test::RunProcess(
            coaster_test::CoasterExe(),
            {"--headless", "--autoplay", std::to_string(levels), "--seed", "7", "--game", game, "--data-dir", data,
             "--trace", trace, "--watch", "EndCoins"},
            std::chrono::seconds(300));
        EXPECT_EQ(run.exitCode, 0) << run.Describe();
        std::vector<Play> plays;
        for (const std::string& line : SplitLines(run.out)) plays.push_back({line.find(": complete") != std::string::npos});
        // Each play's last count on the end page, in order: a scene load begins the next play.
        std::size_t play = 0;
        for (const json& line : ParseTrace(coaster_test::ReadFile(trace))) {
            if (line.value("type", "") == "scene" && line.value("frame", 0) > 0) ++play;
            if (line.value("type", "") == "text" && play < plays.size()) {
                plays[play].earned = std::stoi(line.value("text", "+0").substr(1));
            }
        }
        return plays;
    }

    void Store(const std::string& game, const std::string& name, const std::vector<std::pair<std::string, int>>& values) const {
        const auto profile = engine::Profile::Open(temp.path() / name, game);
        ASSERT_TRUE(profile.ok()) << profile.error();
        for (const auto& [key, value] : values) profile.value()->prefs().SetInt(key, value);
    }

    static int Wins(const std::vector<Play>& plays) {
        return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const Play& p) { return p.won; }));
    }
    static int Earned(const std::vector<Play>& plays) {
        return std::accumulate(plays.begin(), plays.end(), 0, [](int sum, const Play& p) { return sum + p.earned; });
    }

    coaster_test::TempFolder temp;
};

TEST_F(BalanceE2eTest, TheSlingPaysMoreWithUpgradesAndTheFirstCarIsInReachAfterThreeWins) {
    const std::vector<Play> fresh = Autoplay("sling", 20, "fresh");
    ASSERT_EQ(fresh.size(), 20u);
    RecordProperty("sling_wins_of_20", Wins(fresh));
    EXPECT_GE(Wins(fresh), 13) << "the built-in player wins most slingshot levels";
    EXPECT_LT(Wins(fresh), 20) << "its weak and sideways pulls lose some";

    // The first car costs the wagon-count upgrade's first price; a new player starts with 10 coins.
    const engine::Result<UpgradeSet> upgrades = LoadUpgradeSet(AssetFolder());
    ASSERT_TRUE(upgrades.ok()) << upgrades.error();
    const int firstCar = upgrades.value()[1]->FirstLevelUpAmount;
    int coins = 10;
    int wins = 0;
    for (const Play& play : fresh) {
        if (!play.won) continue;
        coins += play.earned;
        if (++wins == 3) break;
    }
    EXPECT_GE(coins, firstCar) << "three won levels pay for the first car";

}

// The first level as the built-in player plays it (it cannot afford a purchase there, so every run plays the
// same pull and taps), with Roller and Speed bought before at 0, 2 and 3 levels, and with cars.
TEST_F(BalanceE2eTest, TheFirstSlingLevelPaysMoreWithEachUpgradeBoughtBefore) {
    struct Case {
        int roller, speed, cars;
    };
    const auto earned = [&](const Case& c) {
        const std::string name = "r" + std::to_string(c.roller) + "s" + std::to_string(c.speed) + "c" + std::to_string(c.cars);
        Store("sling", name, {{"levelKeyRoller", c.roller}, {"levelKeySpeed", c.speed}, {"levelKeyWagonCount", c.cars}});
        const std::vector<Play> plays = Autoplay("sling", 1, name);
        EXPECT_TRUE(plays.size() == 1 && plays[0].won) << name;
        RecordProperty(name, plays.empty() ? -1 : plays[0].earned);
        return plays.empty() ? 0 : plays[0].earned;
    };
    const int plain = earned({0, 0, 0});
    const int two = earned({2, 2, 0});
    const int one = earned({1, 1, 0});
    EXPECT_GT(one, plain) << "a level of each throws further, through more crates";
    EXPECT_GT(two, one) << "a second throws further still";
    EXPECT_GE(earned({0, 0, 3}), plain + 6) << "each car's two passengers pay when they are thrown out";
}

TEST_F(BalanceE2eTest, TheBuiltInPlayerLosesSomeKickLevels) {
    const std::vector<Play> plays = Autoplay("kick", 20, "kick");
    ASSERT_EQ(plays.size(), 20u);
    RecordProperty("kick_wins_of_20", Wins(plays));
    EXPECT_LT(Wins(plays), 20) << "the rival grows stronger than a player who buys what it can";
    EXPECT_GE(Wins(plays), 5) << "yet bounces and taps still win";
}

}  // namespace
