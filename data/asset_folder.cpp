/*
 * Finds the asset folder by walking up from the running executable, then loads one upgrade file
 * per type from it. The two steps meet only in the path passed to LoadUpgradeSet. A set is all or
 * nothing: the first file at fault empties the list and leaves its message in the error.
 */
#include "data/asset_folder.h"

#include "data/asset_file.h"
#include "data/upgrade_types.h"

#include <system_error>

std::filesystem::path AssetFolder() {
    std::error_code error;
    // The link names the running program, so the search does not depend on the current folder.
    // With the error code overload a failure skips to the plain "assets" path instead of throwing.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path beside = executable.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, error)) return beside;
        // Then the folders above, where a program built inside the source tree finds the tree's own (there an
        // assets folder counts only when it holds the upgrades every scene loads).
        for (std::filesystem::path folder = executable.parent_path(); folder != folder.parent_path();) {
            folder = folder.parent_path();
            std::filesystem::path candidate = folder / "assets";
            if (std::filesystem::is_directory(candidate / UpgradeAssetsSubfolder, error)) return candidate;
        }
    }
    return "assets";
}

UpgradeSet LoadUpgradeSet(const std::filesystem::path& assetFolder) {
    UpgradeSet set;
    // This table fixes both the file names and the order of the result: "Roller" reads
    // upgrades/Roller.json and lands at index 0.
    for (const std::string_view name : UpgradeTypeNames) {
        const std::filesystem::path path = assetFolder / UpgradeAssetsSubfolder / (std::string(name) + ".json");
        AssetLoad<UpgradeBase> loaded = LoadUpgradeAsset(path);
        if (!loaded.ok()) {
            set.error = loaded.error;
            set.upgrades.clear();
            return set;
        }
        if (UpgradeTypeName(loaded.asset->UpgradeType) != name) {
            set.error = path.string() + ": field \"UpgradeType\": \"" + UpgradeTypeName(loaded.asset->UpgradeType) +
                        "\" in the file meant for " + std::string(name);
            set.upgrades.clear();
            return set;
        }
        set.upgrades.push_back(std::move(loaded.asset));
    }
    return set;
}
