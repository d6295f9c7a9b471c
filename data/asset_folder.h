// Where the game's asset files are at run time, and loading the upgrade set every scene uses.
#pragma once

#include "data/upgrade_base.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// "assets" beside the running executable when the build put a copy there; otherwise the nearest one in the
// folders above it (the source tree's, for a program built inside it); else "assets" in the current folder.
std::filesystem::path AssetFolder();

// The folder of each kind of asset inside the asset folder.
inline constexpr const char* UpgradeAssetsSubfolder = "upgrades";
inline constexpr const char* LevelAssetsSubfolder = "levels";
inline constexpr const char* MarketItemAssetsSubfolder = "market";

struct UpgradeSet {
    std::vector<std::shared_ptr<UpgradeBase>> upgrades;  // Roller, WagonCount, Speed, in that order
    std::string error;  // empty when all three loaded

    bool ok() const { return error.empty(); }
};

// Loads "upgrades/<type name>.json" for each type; a file whose UpgradeType is another type is refused.
UpgradeSet LoadUpgradeSet(const std::filesystem::path& assetFolder = AssetFolder());
