#include "data/asset_folder.h"

#include "data/asset_file.h"
#include "data/upgrade_types.h"

#include <system_error>

#ifndef COASTER_SOURCE_ASSETS
#define COASTER_SOURCE_ASSETS "assets"
#endif

std::filesystem::path AssetFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path beside = executable.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return COASTER_SOURCE_ASSETS;
}

engine::Result<UpgradeSet> LoadUpgradeSet(const std::filesystem::path& assetFolder) {
    UpgradeSet set;
    for (const std::string_view name : UpgradeTypeNames) {
        const std::filesystem::path path = assetFolder / UpgradeAssetsSubfolder / (std::string(name) + ".json");
        AssetLoad<UpgradeBase> loaded = LoadUpgradeAsset(path);
        if (!loaded) return engine::Failure{loaded.error()};
        const std::string type = UpgradeTypeName(loaded.value()->UpgradeType);
        if (type != name) {
            return engine::Failure{path.string() + ": field \"UpgradeType\": \"" + type + "\" in the file meant for " +
                                   std::string(name)};
        }
        set.push_back(std::move(*loaded));
    }
    return set;
}
