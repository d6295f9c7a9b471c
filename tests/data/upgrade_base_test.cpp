/*
 * Checks the prices and values an upgrade gives at its level, and where that level is kept. The
 * level is an int in PlayerPrefs under a key made from the upgrade type, while the start numbers
 * and multipliers belong to the asset object. A price is the first amount times the multiplier to
 * the power of the level, rounded up and held within the int range. Speed values follow the same
 * formula, and for Roller and WagonCount the value is the level itself. The tests set a level
 * through the store and then read the results back.
 */
#include "data/upgrade_base.h"

#include "engine/platform/player_prefs.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

UpgradeBase Upgrade(UpgradeTypes type, int startValue, float multiplier, int firstLevelUpAmount, float currencyMultiplier) {
    UpgradeBase upgrade;
    upgrade.UpgradeType = type;
    upgrade.StartValue = startValue;
    upgrade.Multiplier = multiplier;
    upgrade.FirstLevelUpAmount = firstLevelUpAmount;
    upgrade.CurrencyMultiplier = currencyMultiplier;
    return upgrade;
}

// Prices and values read at each level, set through the store as a purchase would.
std::vector<int> PricesAtLevels(UpgradeBase& upgrade, int levels) {
    // Leaves the store at the last level, so for 7 levels the upgrade ends at level 6. A caller
    // that needs another level has to set it again.
    std::vector<int> prices;
    for (int level = 0; level < levels; ++level) {
        upgrade.SetLevel(level);
        prices.push_back(upgrade.GetCurrentLevelUpAmount());
    }
    return prices;
}

std::vector<int> ValuesAtLevels(UpgradeBase& upgrade, int levels) {
    std::vector<int> values;
    for (int level = 0; level < levels; ++level) {
        upgrade.SetLevel(level);
        values.push_back(upgrade.GetCurrentValue());
    }
    return values;
}

// No world here: the assets are plain values, and what they share is the store.
class UpgradeBaseTest : public ::testing::Test {
protected:
    coaster_test::ClassWideReset reset;
};

TEST_F(UpgradeBaseTest, PricesAndSpeedValuesFollowTheLevelFormula) {
    UpgradeBase steep = Upgrade(UpgradeTypes::Speed, 10, 1.5f, 100, 1.5f);
    UpgradeBase gentle = Upgrade(UpgradeTypes::Roller, 0, 0, 50, 1.25f);

    // Each price is computed from the first amount and not from the previous rounded price. At
    // level 5, 100 x 1.5^5 = 759.375 gives 760, while going on from the rounded 507 would give
    // 760.5 and so 761.
    EXPECT_EQ(PricesAtLevels(steep, 7), (std::vector<int>{100, 150, 225, 338, 507, 760, 1140}));
    EXPECT_EQ(ValuesAtLevels(steep, 7), (std::vector<int>{10, 15, 23, 34, 51, 76, 114}));
    // 62.5 before the ceiling: always rounded up.
    EXPECT_EQ(PricesAtLevels(gentle, 7), (std::vector<int>{50, 63, 79, 98, 123, 153, 191}));
}

TEST_F(UpgradeBaseTest, GetValueIsTheCeilingOfThePowerTimesTheBase) {
    const struct {
        float base, multiplier;
        int level;
        float expected;
    } cases[] = {
        {50, 1.25f, 1, 63}, {100, 1.5f, 3, 338}, {10, 1.5f, 0, 10}, {7, 1, 30, 7},
        {100, 2, -1, 50},  // no bounds on the level: below 0 the value shrinks
        {-10, 1.5f, 1, -15},  // ceiling of -15 is itself; of -15.5 it would be -15
        {-10, 1.55f, 1, -15},
    };
    for (const auto& c : cases) {
        // The results are whole numbers after the ceiling, so floats can be compared exactly. The
        // function is static and takes the level as an argument, so the store plays no part.
        EXPECT_EQ(UpgradeBase::GetValue(c.base, c.multiplier, c.level), c.expected)
            << c.base << " x " << c.multiplier << "^" << c.level;
    }
}

TEST_F(UpgradeBaseTest, FreshInstallIsLevelZeroAndWritesNothing) {
    const coaster_test::TraceCapture trace;
    for (const UpgradeTypes type : {UpgradeTypes::Roller, UpgradeTypes::WagonCount, UpgradeTypes::Speed}) {
        const UpgradeBase upgrade = Upgrade(type, 12, 1.5f, 80, 1.5f);
        SCOPED_TRACE(UpgradeTypeName(type));
        EXPECT_EQ(upgrade.Level(), 0);
        EXPECT_EQ(upgrade.GetCurrentLevelUpAmount(), 80);
        // At level 0 the power is 1, so Speed gives its start value 12, while the other two give
        // the level, 0.
        EXPECT_EQ(upgrade.GetCurrentValue(), type == UpgradeTypes::Speed ? 12 : 0);
        EXPECT_FALSE(PlayerPrefs::HasKey(upgrade.LevelKey()));
    }
    EXPECT_TRUE(trace.Lines("prefs").empty());
}

TEST_F(UpgradeBaseTest, EachTypeKeepsItsLevelUnderItsOwnKey) {
    const struct {
        UpgradeTypes type;
        const char* key;
    } cases[] = {
        {UpgradeTypes::Roller, "levelKeyRoller"},
        {UpgradeTypes::WagonCount, "levelKeyWagonCount"},
        {UpgradeTypes::Speed, "levelKeySpeed"},
        {static_cast<UpgradeTypes>(7), "levelKey7"},  // a stray number still gets a key of its own
    };
    // Each type gets a different number: 3, 4, 5 and 6. The check inside the loop would pass even
    // if two types shared a key, but the reads after the loop would then find a later number.
    int level = 3;
    for (const auto& c : cases) {
        UpgradeBase upgrade;
        upgrade.UpgradeType = c.type;
        EXPECT_EQ(upgrade.LevelKey(), c.key);
        upgrade.SetLevel(level);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), level) << c.key;
        ++level;
    }
    // Four keys, one per type, none shared.
    EXPECT_EQ(PlayerPrefs::GetInt("levelKeyRoller"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("levelKeySpeed"), 5);

    // Read at every use: a write behind the asset's back is seen at once.
    UpgradeBase speed;
    speed.UpgradeType = UpgradeTypes::Speed;
    PlayerPrefs::SetInt("levelKeySpeed", -9);
    // A negative level is returned as stored, without a lower bound.
    EXPECT_EQ(speed.Level(), -9);
}

TEST_F(UpgradeBaseTest, TwoAssetsOfOneTypeShareTheLevel) {
    UpgradeBase first = Upgrade(UpgradeTypes::WagonCount, 0, 0, 100, 1.5f);
    const UpgradeBase second = Upgrade(UpgradeTypes::WagonCount, 5, 2, 40, 2);
    const UpgradeBase other = Upgrade(UpgradeTypes::Roller, 0, 0, 100, 1.5f);

    first.SetLevel(2);

    EXPECT_EQ(second.Level(), 2);
    // 40 x 2^2 = 160. The first asset would ask 100 x 1.5^2 = 225 at the same level.
    EXPECT_EQ(second.GetCurrentLevelUpAmount(), 160);  // its own price formula on the shared level
    EXPECT_EQ(other.Level(), 0);
}

TEST_F(UpgradeBaseTest, RollerAndWagonCountValueIsTheLevelItself) {
    for (const UpgradeTypes type : {UpgradeTypes::Roller, UpgradeTypes::WagonCount}) {
        UpgradeBase upgrade = Upgrade(type, 10, 1.5f, 100, 1.5f);
        upgrade.SetLevel(3);
        // The start value and multiplier are filled in to show that they are ignored: the Speed
        // formula would give 10 x 1.5^3 = 33.75, so 34.
        EXPECT_EQ(upgrade.GetCurrentValue(), 3) << UpgradeTypeName(type);
        upgrade.SetLevel(intMax);
        EXPECT_EQ(upgrade.GetCurrentValue(), intMax) << UpgradeTypeName(type);
    }
}

TEST_F(UpgradeBaseTest, CurrencyMultiplierOfOneKeepsThePrice) {
    UpgradeBase upgrade = Upgrade(UpgradeTypes::Roller, 0, 0, 75, 1);
    EXPECT_EQ(PricesAtLevels(upgrade, 5), (std::vector<int>{75, 75, 75, 75, 75}));
}

// Beyond the int range a price or value reads as the nearest end of it, never as an overflowed number
// (the float-to-int conversion is undefined there; on x86 it gives the smallest int).
TEST_F(UpgradeBaseTest, ResultsBeyondTheIntRangeSaturate) {
    // Floats just below 2^31 are 128 apart, so 2147483520 is the last one that fits an int, and
    // int max itself becomes 2^31. Int min is a power of two and converts exactly. 100 x 1.5^50 is
    // about 6.4 x 10^10, while 1.5^1000 is beyond any float and becomes infinity. Not-a-number
    // compares false with both bounds, so a plain range check does not catch it, and it must read
    // as int max. In the last row 100 / 8 = 12.5 rounds up to 13.
    const struct {
        const char* what;
        int firstLevelUpAmount;
        float currencyMultiplier;
        int level;
        int price;
    } cases[] = {
        {"the last float below 2^31 fits", 2147483520, 1, 0, 2147483520},
        {"int max rounds up to 2^31 as a float", intMax, 1, 0, intMax},
        {"grown past the range", 100, 1.5f, 50, intMax},
        {"power overflowed to infinity", 100, 1.5f, 1000, intMax},
        {"zero to a negative power is infinity", 100, 0, -1, intMax},
        {"infinity times zero is not a number", 0, 0, -1, intMax},
        {"int min fits exactly", intMin, 1, 0, intMin},
        {"below the range", intMin, 2, 1, intMin},
        {"a negative price grown past the range", -100, 1.5f, 60, intMin},
        {"a negative level shrinks the price", 100, 2, -3, 13},
    };
    for (const auto& c : cases) {
        UpgradeBase upgrade = Upgrade(UpgradeTypes::Roller, 0, 0, c.firstLevelUpAmount, c.currencyMultiplier);
        // Levels are stored without a check, so the negative ones in the table reach the formula
        // as they are.
        upgrade.SetLevel(c.level);
        EXPECT_EQ(upgrade.GetCurrentLevelUpAmount(), c.price) << c.what;
    }

    UpgradeBase speed = Upgrade(UpgradeTypes::Speed, 10, 2, 0, 1);
    speed.SetLevel(40);
    // 10 x 2^40 is about 1.1 x 10^13, far above the int range.
    EXPECT_EQ(speed.GetCurrentValue(), intMax);
    // Only the sign of the start value changes. The value is worked out at each read, so the same
    // level now saturates at the lower end.
    speed.StartValue = -10;
    EXPECT_EQ(speed.GetCurrentValue(), intMin);
    speed.SetLevel(intMax);  // the largest level: the float power is infinite
    speed.StartValue = 10;
    EXPECT_EQ(speed.GetCurrentValue(), intMax);
}

}  // namespace
