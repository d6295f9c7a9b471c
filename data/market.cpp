/*
 * Builds the catalogue from the item files and works out what is worn and what a tap does. Loading
 * checks each file on its own, so one bad item costs only itself. Worn and Tap share the choice
 * key of the item's type, while ownership sits in the item's own unlock flag, so changing the
 * choice never changes what is owned.
 */
#include "data/market.h"

#include "data/asset_file.h"
#include "data/data_manager.h"
#include "engine/platform/player_prefs.h"

#include <algorithm>
#include <charconv>
#include <system_error>

MarketCatalogue LoadMarketCatalogue(const std::filesystem::path& assetFolder) {
    MarketCatalogue catalogue;
    const std::filesystem::path folder = assetFolder / MarketItemAssetsSubfolder;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error code forms do not throw. A failure partway through the listing ends the loop too,
    // and the check below then returns no items instead of a partial market.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        catalogue.problems.push_back(folder.string() + ": cannot read the market's items: " + error.message());
        return catalogue;
    }
    // The folder's order is the file system's: sorted, the market looks the same on every machine.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        AssetLoad<ScriptableExample> item = LoadMarketItemAsset(file);
        if (!item) {
            catalogue.problems.push_back(item.error());
        } else if ((*item)->Price < 0) {
            catalogue.problems.push_back(file.string() + ": field \"Price\": a price is 0 or more, got " +
                                         std::to_string((*item)->Price));
        } else if (!ParseItemColor((*item)->Color)) {
            catalogue.problems.push_back(file.string() + ": field \"Color\": expected \"#RRGGBB\", got \"" +
                                         (*item)->Color.substr(0, 40) + "\"");
        } else {
            catalogue.items.push_back(std::move(*item));
        }
    }
    // Name breaks ties between equal Ids; items equal in both stay in file order, because the sort
    // is stable.
    std::stable_sort(catalogue.items.begin(), catalogue.items.end(), [](const auto& a, const auto& b) {
        return a->Id != b->Id ? a->Id < b->Id : a->Name < b->Name;
    });
    return catalogue;
}

std::optional<glm::vec4> ParseItemColor(std::string_view text) {
    // The length check keeps the three two-digit reads below inside the text. "#FF8000" gives red
    // 255/255 = 1, green 128/255, about 0.502, and blue 0.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    glm::vec4 color{0, 0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const char* const from = text.data() + 1 + 2 * i;
        unsigned value = 0;
        const auto [end, failed] = std::from_chars(from, from + 2, value, 16);
        // The end must be checked as well: "1G" parses as 1 without an error but stops after one
        // character.
        if (failed != std::errc() || end != from + 2) return std::nullopt;
        color[i] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

namespace market {

namespace {

// A skin is always worn (the default one at least); a hover or a trail may be taken off.
bool MayGoWithout(MarketItemType type) { return type != MarketItemType::Skin; }

const ScriptableExample* Named(const MarketCatalogue& catalogue, MarketItemType type, const std::string& name) {
    for (const auto& item : catalogue.items) {
        if (item->Type == type && item->Name == name) return item.get();
    }
    return nullptr;
}

}  // namespace

std::string ChoiceKey(MarketItemType type) { return "MarketChoice" + MarketItemTypeName(type); }

const ScriptableExample* Worn(const MarketCatalogue& catalogue, MarketItemType type) {
    const std::string key = ChoiceKey(type);
    if (engine::PlayerPrefs::HasKey(key)) {
        const std::string name = engine::PlayerPrefs::GetString(key, "");
        // A stored empty name means the player took the item off, which differs from a missing
        // key: that one falls through to the default.
        if (name.empty() && MayGoWithout(type)) return nullptr;
        const ScriptableExample* const chosen = Named(catalogue, type, name);
        // A choice that has left the catalogue or is not unlocked falls through to the default;
        // the stored name is not rewritten.
        if (chosen && chosen->IsUnlock()) return chosen;
    }
    for (const auto& item : catalogue.items) {
        if (item->Type == type && item->IsDefault) return item.get();
    }
    return nullptr;
}

MarketPurchase Tap(const MarketCatalogue& catalogue, ScriptableExample& item) {
    const std::string key = ChoiceKey(item.Type);
    if (item.IsUnlock()) {
        // Compares addresses, so the item must be the catalogue's own object, not a copy.
        if (MayGoWithout(item.Type) && Worn(catalogue, item.Type) == &item) {
            engine::PlayerPrefs::SetString(key, "");
            return MarketPurchase::TakenOff;
        }
        engine::PlayerPrefs::SetString(key, item.Name);
        return MarketPurchase::Chosen;
    }
    const int currency = DataManager::Currency();
    // A price equal to the currency is affordable: 30 coins buy an item of 30 and leave 0.
    if (currency < item.Price) return MarketPurchase::TooDear;
    // Unlocked before it is paid: an interruption between the two writes never takes coins for nothing.
    item.SetIsUnlock(true);
    DataManager::SetCurrency(currency - item.Price);
    engine::PlayerPrefs::SetString(key, item.Name);
    return MarketPurchase::Bought;
}

}  // namespace market
