// The market: its items as the market assets describe them, and the player's purchases and choices of them.
#pragma once

#include "data/asset_folder.h"
#include "data/scriptable_example.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MarketCatalogue {
    std::vector<std::shared_ptr<ScriptableExample>> items;  // by Id, then name
    std::vector<std::string> problems;  // one line per asset file left out, naming it
};

// Every "market/*.json" of the folder; a file that does not read, has a negative price or a colour that is not
// "#RRGGBB" is left out with its line in `problems`. A missing folder is one problem and no items.
MarketCatalogue LoadMarketCatalogue(const std::filesystem::path& assetFolder = AssetFolder());

// "#RRGGBB" as a colour, alpha 1; nothing for any other text.
std::optional<glm::vec4> ParseItemColor(std::string_view text);

enum class MarketPurchase { Bought, Chosen, TakenOff, TooDear };

namespace market {

// Where the item worn of each type is kept: "MarketChoice" and the type's name, holding the item's name.
std::string ChoiceKey(MarketItemType type);

// The item of `type` the wagon wears: the one chosen, while the catalogue still has it and it is unlocked;
// otherwise the type's default item, if any (a skin always has one in the shipped market). Null for none.
const ScriptableExample* Worn(const MarketCatalogue& catalogue, MarketItemType type);

// A tap on the item's card: an unlocked item is put on (or, for a hover or trail already worn, taken off);
// a locked one is bought when the currency pays its price (unlocked first, then paid, then put on) and
// otherwise left alone.
MarketPurchase Tap(const MarketCatalogue& catalogue, ScriptableExample& item);

}  // namespace market
