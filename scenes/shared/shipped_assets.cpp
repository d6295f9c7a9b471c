/*
 * Reads each asset set into a function-local static on the first call and answers later calls from
 * it, handing out copies where the caller may change the items.
 */
#include "scenes/shared/shipped_assets.h"

#include <memory>

namespace scenes {

namespace {

// Clones the items, not just the pointers, so a scene's writes to an item leave the static set as
// read; each entry must be non-null.
template <class T>
std::vector<std::shared_ptr<T>> FreshCopies(const std::vector<std::shared_ptr<T>>& read) {
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(read.size());
    for (const std::shared_ptr<T>& item : read) copies.push_back(std::make_shared<T>(*item));
    return copies;
}

}  // namespace

engine::Result<UpgradeSet> ShippedUpgrades() {
    static const engine::Result<UpgradeSet> read = LoadUpgradeSet(AssetFolder());
    if (!read) return engine::Failure{read.error()};
    return FreshCopies(*read);
}

const MarketCatalogue& ShippedMarket() {
    static const MarketCatalogue read = LoadMarketCatalogue(AssetFolder());
    return read;
}

MarketCatalogue ShippedMarketCopy() {
    const MarketCatalogue& read = ShippedMarket();
    return MarketCatalogue{FreshCopies(read.items), read.problems};
}

LevelPlan ShippedLevelPlan(int level) {
    static LevelAssets shipped(AssetFolder());
    return shipped.Plan(level);
}

}  // namespace scenes
