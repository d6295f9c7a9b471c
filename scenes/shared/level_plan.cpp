/*
 * Chooses the asset and round for a level number. LevelAssets counts the files once, then Plan
 * wraps the level into that count and loads through a cache. LoadLevelPlan builds a fresh
 * LevelAssets for one plan, so nothing is kept between its calls.
 */
#include "scenes/shared/level_plan.h"

#include "data/asset_file.h"
#include "engine/core/log.h"
#include "scenes/shared/shapes.h"

#include <string>
#include <system_error>
#include <utility>

namespace scenes {

namespace {

constexpr int MaxLevelAssets = 1000;

std::filesystem::path LevelFile(const std::filesystem::path& folder, int index) {
    return folder / LevelAssetsSubfolder / ("Level " + std::to_string(index) + ".json");
}

}  // namespace

LevelAssets::LevelAssets(std::filesystem::path assetFolder) : folder(std::move(assetFolder)) {
    // The error_code form returns false on a file system error instead of throwing, so such an
    // error ends the count like a missing file.
    std::error_code error;
    while (count < MaxLevelAssets && std::filesystem::exists(LevelFile(folder, count), error)) ++count;
}

LevelPlan LevelAssets::Plan(int level) {
    LevelPlan plan;
    // Set before the early returns, so a plan without an asset still has a usable cube size and
    // field of view.
    plan.asset.CubeSize = 1;
    plan.asset.FieldOfView = 60;
    if (count == 0) {
        engine::Log::Error("levels: no level asset " + LevelFile(folder, 0).string() + "; the level is played plain");
        return plan;
    }
    const int played = level > 0 ? level : 0;
    // With 5 assets, level 12 is round 2, index 2; a negative level plays as level 0.
    plan.round = played / count;
    const int index = played % count;
    auto at = loaded.find(index);
    // A failed load is kept too, so a broken file is not read again by this object.
    if (at == loaded.end()) at = loaded.emplace(index, LoadLevelAsset(LevelFile(folder, index))).first;
    const AssetLoad<LevelBase>& load = at->second;
    if (!load.ok()) {
        engine::Log::Error(load.error() + "; the level is played plain");
        return plan;
    }
    plan.asset = **load;
    return plan;
}

LevelPlan LoadLevelPlan(int level, const std::filesystem::path& assetFolder) {
    return LevelAssets(assetFolder).Plan(level);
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
