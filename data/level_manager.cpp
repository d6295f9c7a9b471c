/*
 * The first to awaken becomes Instance; a later one destroys itself.
 */
#include "data/level_manager.h"

#include "engine/core/world.h"

void LevelManager::Awake() {
    if (Instance) {
        world().Destroy(*this);
        return;
    }
    Instance = engine::Ref<LevelManager>(this);
}
