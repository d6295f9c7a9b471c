// The shipped asset files read once per process: every load gives what a fresh read gives, and a scene's own
// copies are its own.
#include "scenes/shared/shipped_assets.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedAssetsTest, EveryLoadGivesTheUpgradesAsReadInObjectsOfItsOwn) {
    engine::Result<UpgradeSet> first = scenes::ShippedUpgrades();
    ASSERT_TRUE(first.ok()) << first.error();
    // Loaded straight from the asset folder rather than through ShippedUpgrades, so it is an
    // independent reference that the change to the first set below cannot reach.
    const engine::Result<UpgradeSet> read = LoadUpgradeSet(AssetFolder());
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(first->size(), read->size());
    // Kept before the change, because the last check needs the price as it was first handed out.
    const int price = (*first)[0]->FirstLevelUpAmount;
    (*first)[0]->FirstLevelUpAmount = price + 1000;  // a scene changing its upgrade leaves the next scene's alone

    const engine::Result<UpgradeSet> second = scenes::ShippedUpgrades();
    ASSERT_TRUE(second.ok());
    for (std::size_t i = 0; i < read->size(); ++i) {
        // The elements are pointers, so this compares addresses. The first set is still alive
        // here, so a new object cannot pass or fail by reusing a freed address.
        EXPECT_NE((*second)[i], (*first)[i]) << i;
        EXPECT_EQ((*second)[i]->UpgradeType, (*read)[i]->UpgradeType) << i;
        EXPECT_EQ((*second)[i]->FirstLevelUpAmount, (*read)[i]->FirstLevelUpAmount) << i;
        EXPECT_EQ((*second)[i]->CurrencyMultiplier, (*read)[i]->CurrencyMultiplier) << i;
    }
    EXPECT_EQ((*second)[0]->FirstLevelUpAmount, price);
}

TEST(ShippedAssetsTest, TheMarketCopyHasTheItemsAsReadInObjectsOfItsOwn) {
    const MarketCatalogue read = LoadMarketCatalogue(AssetFolder());
    const MarketCatalogue copy = scenes::ShippedMarketCopy();
    // Two empty catalogues would agree in size and skip the loop, passing with nothing compared.
    ASSERT_FALSE(read.items.empty());
    ASSERT_EQ(copy.items.size(), read.items.size());
    EXPECT_EQ(copy.problems, read.problems);
    for (std::size_t i = 0; i < read.items.size(); ++i) {
        // The copy is held against the shared catalogue itself: equal contents are expected, the
        // same object is not, or a scene's change would show up in every later copy.
        EXPECT_NE(copy.items[i], scenes::ShippedMarket().items[i]) << i;
        EXPECT_EQ(copy.items[i]->Name, read.items[i]->Name) << i;
        EXPECT_EQ(copy.items[i]->Price, read.items[i]->Price) << i;
        EXPECT_EQ(copy.items[i]->Color, read.items[i]->Color) << i;
    }
}

TEST(ShippedAssetsTest, LevelPlansAreThoseOfAFreshRead) {
    // Both loaders get the same number, so a negative level need not have a plan of its own; the
    // two only have to agree on what they give for it.
    for (const int level : {0, 3, 9, 10, 27, -4}) {
        const scenes::LevelPlan shipped = scenes::ShippedLevelPlan(level);
        const scenes::LevelPlan fresh = scenes::LoadLevelPlan(level);
        EXPECT_EQ(shipped.round, fresh.round) << level;
        EXPECT_EQ(shipped.asset.LevelNumber, fresh.asset.LevelNumber) << level;
        EXPECT_EQ(shipped.asset.CubeSize, fresh.asset.CubeSize) << level;
        EXPECT_EQ(shipped.asset.CubeColor, fresh.asset.CubeColor) << level;
        EXPECT_EQ(shipped.asset.IsChest, fresh.asset.IsChest) << level;
        EXPECT_EQ(shipped.asset.FieldOfView, fresh.asset.FieldOfView) << level;
    }
}

}  // namespace
