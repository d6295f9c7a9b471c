// Registers the "GameScene" builder of the chosen game with the world.
#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace scenes {

// game: "sling", "coaster" or "kick".
void RegisterGameScene(engine::World& world, std::string_view game);

// The objects every game's "GameScene" starts with: the bootstrap, the gameplay controller,
// the touch manager and the main camera.
void BuildSpine(engine::World& world);

}  // namespace scenes
