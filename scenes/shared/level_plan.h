// Which level asset a level plays and how hard: the shipped assets "levels/Level N.json" are played in turn
// and, once all are played, again from the first one round harder.
#pragma once

#include "data/asset_folder.h"
#include "data/level_base.h"

#include <filesystem>
#include <glm/vec4.hpp>

namespace scenes {

struct LevelPlan {
    LevelBase asset;  // the defaults when the asset is missing or broken (which is logged, one line)
    int round = 0;    // how many times all the assets were played before this level
};

// For the 0-based `level`; reads the folder's level assets (Level 0, Level 1, ... up to the first one missing).
LevelPlan LoadLevelPlan(int level, const std::filesystem::path& assetFolder = AssetFolder());

// The colour a level's cubes are drawn in.
glm::vec4 CubeColorOf(CubeColor color);

}  // namespace scenes
