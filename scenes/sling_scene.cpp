/*
 * The whole scene comes from BuildSpine; nothing is added here.
 */
#include "scenes/sling_scene.h"

#include "scenes/game_scene.h"

namespace scenes {

void BuildSlingScene(engine::World& world) { BuildSpine(world); }

}  // namespace scenes
