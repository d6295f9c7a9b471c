#include "scenes/shared/level_plan.h"

#include "data/asset_file.h"
#include "engine/core/log.h"
#include "scenes/shared/shapes.h"

#include <string>
#include <system_error>

namespace scenes {

namespace {

constexpr int MaxLevelAssets = 1000;

std::filesystem::path LevelFile(const std::filesystem::path& folder, int index) {
    return folder / LevelAssetsSubfolder / ("Level " + std::to_string(index) + ".json");
}

}  // namespace

LevelPlan LoadLevelPlan(int level, const std::filesystem::path& assetFolder) {
    LevelPlan plan;
    plan.asset.CubeSize = 1;
    plan.asset.FieldOfView = 60;
    int count = 0;
    std::error_code error;
    while (count < MaxLevelAssets && std::filesystem::exists(LevelFile(assetFolder, count), error)) ++count;
    if (count == 0) {
        engine::Log::Error("levels: no level asset " + LevelFile(assetFolder, 0).string() + "; the level is played plain");
        return plan;
    }
    const int played = level > 0 ? level : 0;
    plan.round = played / count;
    const AssetLoad<LevelBase> load = LoadLevelAsset(LevelFile(assetFolder, played % count));
    if (!load.ok()) {
        engine::Log::Error(load.error() + "; the level is played plain");
        return plan;
    }
    plan.asset = **load;
    return plan;
}

glm::vec4 CubeColorOf(CubeColor color) {
    switch (color) {
    case CubeColor::Blue: return Rgb(70, 120, 210);
    case CubeColor::Purple: return Rgb(140, 80, 190);
    case CubeColor::Red: return Rgb(200, 60, 50);
    case CubeColor::Yellow: return Rgb(235, 190, 50);
    case CubeColor::Green: return Rgb(70, 170, 80);
    case CubeColor::Pink: return Rgb(230, 110, 170);
    }
    return Rgb(180, 110, 50);
}

}  // namespace scenes
