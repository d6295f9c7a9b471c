// The scene's registry of level objects.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

#include <vector>

class LevelManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Levels;  // configured

    // Set at creation, never cleared; a destroyed registry reads as absent.
    static inline engine::Ref<LevelManager> Instance;

protected:
    // A second registry removes only itself; its scene object stays.
    void Awake() override;

private:
    // Kept for the level presentation to come; nothing calls it.
    void Initialize() {}
};
