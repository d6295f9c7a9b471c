// "GameScene" of the kick-and-fall game: kicker, falling player, its AI twin, ground and props.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void BuildKickScene(engine::World& world);

}  // namespace scenes
