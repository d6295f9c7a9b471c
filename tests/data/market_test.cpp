// The market's catalogue as read from its folder (a broken file is one line and left out) and a tap on an item:
// bought once when the coins pay for it, put on, taken off, and what the wagon wears when the choice is stale.
#include "data/data_manager.h"
#include "data/market.h"
#include "engine/platform/player_prefs.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Builds the JSON by joining strings without escaping, so names, types and colours must not
// contain quotes or backslashes. Price and colour go in unchecked, which lets a test write a bad
// item on purpose.
std::string ItemText(const std::string& name, int id, const std::string& type, bool isDefault, int price,
                     const std::string& color) {
    return R"({"Name": ")" + name + R"(", "Image": null, "Id": )" + std::to_string(id) + R"(, "Type": ")" + type +
           R"(", "IsDefault": )" + (isDefault ? "true" : "false") + R"(, "Price": )" + std::to_string(price) +
           R"(, "Color": ")" + color + "\"}";
}

class MarketTest : public ::testing::Test {
protected:
    // Creating the folder again is harmless, so every call can do it. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before the catalogue is
    // loaded.
    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories(temp.path() / "market");
        std::ofstream(temp.path() / "market" / file) << text;
    }

    // Classic (default) and Gold skins, a Fire trail: the shape of the shipped market.
    MarketCatalogue Shop() const {
        // Written as b, a, c so that the order of writing is not the order of the ids.
        Write("b.json", ItemText("Gold", 2, "Skin", false, 150, "#F2C230"));
        Write("a.json", ItemText("Classic", 1, "Skin", true, 0, "#D7232D"));
        Write("c.json", ItemText("Fire", 3, "Trail", false, 80, "#FF5A1A"));
        return LoadMarketCatalogue(temp.path());
    }

    // Gives a mutable item out of a const catalogue: the list holds pointers, and their constness
    // does not reach what they point to. The reference is valid while the catalogue's items live.
    // An unknown name throws, which fails the test instead of handing back a wrong item.
    static ScriptableExample& Item(const MarketCatalogue& catalogue, const std::string& name) {
        for (const auto& item : catalogue.items) {
            if (item->Name == name) return *item;
        }
        throw std::runtime_error("no item " + name);
    }

    coaster_test::ClassWideReset reset;
    coaster_test::TempFolder temp;
};

TEST_F(MarketTest, TheCatalogueListsTheGoodItemsByIdAndOneLineForEachFileLeftOut) {
    Write("Gold.json", ItemText("Gold", 2, "Skin", false, 150, "#F2C230"));
    Write("Classic.json", ItemText("Classic", 1, "Skin", true, 0, "#d7232d"));
    Write("Broken.json", "{\"Name\": ");
    Write("Cheap.json", ItemText("Cheap", 3, "Skin", false, -5, "#FFFFFF"));
    Write("Grey.json", ItemText("Grey", 4, "Skin", false, 5, "grey"));
    Write("notes.txt", "not an item");
    const MarketCatalogue catalogue = LoadMarketCatalogue(temp.path());
    ASSERT_EQ(catalogue.items.size(), 2u);
    EXPECT_EQ(catalogue.items[0]->Name, "Classic");
    EXPECT_EQ(catalogue.items[1]->Name, "Gold");
    // Of the five .json files two are good and three are reported. The .txt file is in neither
    // list, so it is skipped silently.
    ASSERT_EQ(catalogue.problems.size(), 3u);
    const std::string folder = (temp.path() / "market").string();
    // A search pinned to position 0 tests for a prefix. The rest of the line, after "not valid
    // JSON", is left open.
    EXPECT_EQ(catalogue.problems[0].rfind(folder + "/Broken.json: not valid JSON", 0), 0u) << catalogue.problems[0];
    EXPECT_EQ(catalogue.problems[1], folder + "/Cheap.json: field \"Price\": a price is 0 or more, got -5");
    EXPECT_EQ(catalogue.problems[2], folder + "/Grey.json: field \"Color\": expected \"#RRGGBB\", got \"grey\"");

    // A missing folder is reported as one problem beside an empty list, not thrown.
    const MarketCatalogue none = LoadMarketCatalogue(temp.path() / "elsewhere");
    EXPECT_TRUE(none.items.empty());
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_NE(none.problems[0].find("cannot read the market's items"), std::string::npos) << none.problems[0];
}

TEST_F(MarketTest, ColoursAreSixHexDigits) {
    // Each pair of digits is divided by 255: FF gives 1, 80 is 128 and gives 128/255, 00 gives 0.
    // Alpha is always 1 here.
    EXPECT_EQ(ParseItemColor("#FF8000"), glm::vec4(1, 128.0f / 255, 0, 1));
    EXPECT_EQ(ParseItemColor("#ff8000"), glm::vec4(1, 128.0f / 255, 0, 1));
    // The last three have the right length and the leading #, so only a check of each digit
    // rejects them. A sign or a space in front is something the standard number parsers can
    // accept.
    for (const char* bad : {"", "#FF800", "#FF80000", "FF8000", "#GG8000", "#+F8000", "# F8000"}) {
        EXPECT_FALSE(ParseItemColor(bad)) << bad;
    }
}

TEST_F(MarketTest, AnItemIsBoughtOnceWhenTheCoinsPayAndThenWornTheDefaultIsOwnedFromTheStart) {
    const MarketCatalogue shop = Shop();
    EXPECT_TRUE(Item(shop, "Classic").IsUnlock());
    EXPECT_EQ(market::Worn(shop, MarketItemType::Skin), &Item(shop, "Classic"));
    EXPECT_EQ(market::Worn(shop, MarketItemType::Trail), nullptr) << "no trail until one is bought";

    // One coin short of the price of 150. The refused tap must neither write the flag nor take
    // coins.
    DataManager::SetCurrency(149);
    EXPECT_EQ(market::Tap(shop, Item(shop, "Gold")), MarketPurchase::TooDear);
    EXPECT_FALSE(PlayerPrefs::HasKey("unlockKeyGold"));
    EXPECT_EQ(DataManager::Currency(), 149);

    // Exactly the price is enough, and 150 - 150 leaves 0.
    DataManager::SetCurrency(150);
    EXPECT_EQ(market::Tap(shop, Item(shop, "Gold")), MarketPurchase::Bought);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockKeyGold", -1), 1);
    EXPECT_EQ(DataManager::Currency(), 0);
    // No second tap was needed: buying also puts the item on.
    EXPECT_EQ(market::Worn(shop, MarketItemType::Skin), &Item(shop, "Gold"));

    // Owned: taps choose between skins and cost nothing.
    EXPECT_EQ(market::Tap(shop, Item(shop, "Classic")), MarketPurchase::Chosen);
    EXPECT_EQ(market::Worn(shop, MarketItemType::Skin), &Item(shop, "Classic"));
    EXPECT_EQ(market::Tap(shop, Item(shop, "Classic")), MarketPurchase::Chosen) << "a skin is never taken off";
    // With 0 coins left this can only succeed because Gold is already owned.
    EXPECT_EQ(market::Tap(shop, Item(shop, "Gold")), MarketPurchase::Chosen);
    EXPECT_EQ(DataManager::Currency(), 0);
}

TEST_F(MarketTest, ATrailIsPutOnAndTakenOffAndAStaleChoiceFallsBackToTheDefault) {
    const MarketCatalogue shop = Shop();
    // Fire costs 80, so 20 coins remain after the purchase.
    DataManager::SetCurrency(100);
    EXPECT_EQ(market::Tap(shop, Item(shop, "Fire")), MarketPurchase::Bought);
    EXPECT_EQ(market::Worn(shop, MarketItemType::Trail), &Item(shop, "Fire"));
    // Tapping a worn trail removes it, unlike a skin, since a trail has no default to fall back to
    // in this shop.
    EXPECT_EQ(market::Tap(shop, Item(shop, "Fire")), MarketPurchase::TakenOff);
    EXPECT_EQ(market::Worn(shop, MarketItemType::Trail), nullptr);
    EXPECT_EQ(market::Tap(shop, Item(shop, "Fire")), MarketPurchase::Chosen);
    // Still 20 after taking the trail off and putting it on again, so only the first tap was paid
    // for.
    EXPECT_EQ(DataManager::Currency(), 20);

    // A chosen item the market no longer has, one whose flag was lost, or another type's name.
    for (const char* stale : {"Rainbow", "Gold", "Fire"}) {
        // Written straight into the store, because the choice is kept as a name under a key for
        // each type. Gold was never bought in this test, so its flag reads locked. Fire is owned,
        // so only its type rules it out as a skin.
        PlayerPrefs::SetString(market::ChoiceKey(MarketItemType::Skin), stale);
        EXPECT_EQ(market::Worn(shop, MarketItemType::Skin), &Item(shop, "Classic")) << stale;
    }
}

}  // namespace
