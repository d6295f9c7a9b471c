// Which level asset a level plays and how hard: the shipped assets "levels/Level N.json" are played in turn
// and, once all are played, again from the first one round harder.
#pragma once

#include "data/asset_file.h"
#include "data/asset_folder.h"
#include "data/level_base.h"

#include <filesystem>
#include <glm/vec4.hpp>
#include <map>

namespace scenes {

struct LevelPlan {
    LevelBase asset;  // the defaults when the asset is missing or broken (which is logged, one line)
    int round = 0;    // how many times all the assets were played before this level
};

// The level assets of one folder (Level 0, Level 1, ... up to the first one missing), counted when made; each
// file is read the first time its level is planned and kept.
class LevelAssets {
public:
    explicit LevelAssets(std::filesystem::path assetFolder);

    // For the 0-based `level`; a missing or broken asset is logged at every call, as a fresh read would.
    LevelPlan Plan(int level);

private:
    std::filesystem::path folder;
    int count = 0;
    std::map<int, AssetLoad<LevelBase>> loaded;
};

// One plan read afresh from the folder's level assets.
LevelPlan LoadLevelPlan(int level, const std::filesystem::path& assetFolder = AssetFolder());

// The colour a level's cubes are drawn in.
glm::vec4 CubeColorOf(CubeColor color);

}  // namespace scenes
