// The shipped asset files, each read once per process: they ship with the game and do not change while it runs,
// so a scene reload neither reads nor parses them again. A scene still gets its own objects of what it keeps,
// and a broken file is reported at every load, as a fresh read would report it.
#pragma once

#include "data/asset_folder.h"
#include "data/market.h"
#include "engine/core/result.h"
#include "scenes/shared/level_plan.h"

namespace scenes {

// The upgrade set of AssetFolder(), each upgrade a fresh copy of the one read.
engine::Result<UpgradeSet> ShippedUpgrades();

// The market catalogue of AssetFolder(), as read.
const MarketCatalogue& ShippedMarket();
// The same with every item a fresh copy, for a scene that keeps the catalogue.
MarketCatalogue ShippedMarketCopy();

// LoadLevelPlan on the level assets of AssetFolder().
LevelPlan ShippedLevelPlan(int level);

}  // namespace scenes
