/*
 * Checks how a market item's unlocked state follows from its IsDefault flag and an int in
 * PlayerPrefs. The key is "unlockKey" followed by the item's Name, so the state lives in the store
 * and not in the item object. The items are plain values built by a helper, and no world is
 * needed.
 */
#include "data/scriptable_example.h"

#include "engine/platform/player_prefs.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::PlayerPrefs;

ScriptableExample Item(const std::string& name, bool isDefault, MarketItemType type = MarketItemType::Skin) {
    ScriptableExample item;
    item.Name = name;
    item.IsDefault = isDefault;
    item.Type = type;
    return item;
}

class MarketItemTest : public ::testing::Test {
protected:
    coaster_test::ClassWideReset reset;
};

TEST_F(MarketItemTest, UnlockedIsADefaultItemOrAStoredOne) {
    const struct {
        bool isDefault;
        std::optional<int> stored;
        bool unlocked;
    } cases[] = {
        {false, std::nullopt, false}, {false, 1, true}, {false, 0, false}, {false, 2, false}, {false, -1, false},
        {true, std::nullopt, true},   {true, 0, true},  {true, 2, true},
    };
    // An empty optional leaves the key missing, which is a different case from a stored 0. For an
    // item that is not a default one only 1 unlocks: 2 and -1 read as locked.
    for (const auto& c : cases) {
        PlayerPrefs::ResetDefaultStore();
        const ScriptableExample item = Item("Golden Wagon", c.isDefault);
        if (c.stored) PlayerPrefs::SetInt("unlockKeyGolden Wagon", *c.stored);
        EXPECT_EQ(item.IsUnlock(), c.unlocked) << "default " << c.isDefault << ", stored " << c.stored.value_or(-99);
    }
}

TEST_F(MarketItemTest, UnlockingStoresOneOrZeroUnderTheName) {
    ScriptableExample item = Item("Jet Hover", false, MarketItemType::Hover);
    EXPECT_EQ(item.UnlockKey(), "unlockKeyJet Hover");
    EXPECT_FALSE(PlayerPrefs::HasKey("unlockKeyJet Hover"));  // reading did not write

    item.SetIsUnlock(true);
    EXPECT_TRUE(item.IsUnlock());
    // The fallback -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("unlockKeyJet Hover", -1), 1);

    item.SetIsUnlock(false);
    EXPECT_FALSE(item.IsUnlock());
    EXPECT_EQ(PlayerPrefs::GetInt("unlockKeyJet Hover", -1), 0);
}

TEST_F(MarketItemTest, ADefaultItemLockedStillReadsUnlocked) {
    ScriptableExample item = Item("Classic Wagon", true);
    // The 0 does reach the store, but IsDefault wins when the state is read.
    item.SetIsUnlock(false);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockKeyClassic Wagon", -1), 0);
    EXPECT_TRUE(item.IsUnlock());
}

TEST_F(MarketItemTest, ItemsOfOneNameShareTheFlag) {
    ScriptableExample skin = Item("Rainbow", false, MarketItemType::Skin);
    // The type has no part in the key, so this trail and the skin both use "unlockKeyRainbow".
    const ScriptableExample trail = Item("Rainbow", false, MarketItemType::Trail);
    // Its key only begins like the others, which shows that the whole name is matched.
    const ScriptableExample other = Item("Rainbow Trail", false, MarketItemType::Trail);

    skin.SetIsUnlock(true);

    EXPECT_TRUE(trail.IsUnlock());
    EXPECT_FALSE(other.IsUnlock());
}

}  // namespace
