// The scene's registry of level objects.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "toolkit/scene_singleton.h"

#include <vector>

class LevelManager : public SceneSingleton<LevelManager, DuplicateRemoval::Component> {
public:
    std::vector<engine::Ref<engine::SceneObject>> Levels;  // configured

private:
    // Kept for the level presentation to come; nothing calls it.
    void Initialize() {}
};
