// `coaster asset new "MENU ENTRY"`: the authoring tool's create-asset command for the game's data assets.
#pragma once

#include "app/options.h"

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct AssetKind {
    std::string_view menuEntry;  // as typed: "Upgrades", "Level", "MarketItem"
    std::string_view defaultName;  // the file name without ".json"
    std::string (*defaultText)();  // the file of an asset with every field at its default
};

std::span<const AssetKind> AssetKinds();

// Writes a new asset of the entry's kind into `folder` (empty: the current folder) under its default name,
// or "<name> 1.json", "<name> 2.json", ... when that file exists (an existing file is never touched), and
// prints the path written. Exit code 0; 2 for an unknown entry (the known ones are listed) or a folder that is
// missing, not a folder or not writable; 1 when the disk fails (full, I/O error) or every numbered name is taken.
int NewAsset(std::string_view menuEntry, const std::string& folder, std::ostream& out, std::ostream& err);

// The command as the executable runs it.
int RunAssetNew(const Options& options);

}  // namespace app
