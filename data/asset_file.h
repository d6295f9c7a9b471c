// Reading and writing the upgrade, level and market-item asset files (JSON objects named by field).
#pragma once

#include "data/level_base.h"
#include "data/scriptable_example.h"
#include "data/upgrade_base.h"
#include "engine/core/result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The asset, or one line naming the file (and the field, where one is at fault).
template <class T>
using AssetLoad = engine::Result<std::shared_ptr<T>>;

// A file holds every field of its asset under the field's own name, enumerations by their names, scene
// content by name or null; a missing, misspelt or extra field is refused. Nothing here throws.
AssetLoad<UpgradeBase> LoadUpgradeAsset(const std::filesystem::path& path);
AssetLoad<LevelBase> LoadLevelAsset(const std::filesystem::path& path);
AssetLoad<ScriptableExample> LoadMarketItemAsset(const std::filesystem::path& path);

// The same from text already read; `fileName` names it in messages.
AssetLoad<UpgradeBase> ParseUpgradeAsset(std::string_view text, const std::string& fileName);
AssetLoad<LevelBase> ParseLevelAsset(std::string_view text, const std::string& fileName);
AssetLoad<ScriptableExample> ParseMarketItemAsset(std::string_view text, const std::string& fileName);

// The file's text for an asset: the fields in their declared order, one per line, ending in a newline.
std::string UpgradeAssetText(const UpgradeBase& upgrade);
std::string LevelAssetText(const LevelBase& level);
std::string MarketItemAssetText(const ScriptableExample& item);
