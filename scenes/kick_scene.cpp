/*
 * Builds the kick scene by handing the world to BuildSpine.
 */
#include "scenes/kick_scene.h"

#include "scenes/game_scene.h"

namespace scenes {

void BuildKickScene(engine::World& world) { BuildSpine(world); }

}  // namespace scenes
