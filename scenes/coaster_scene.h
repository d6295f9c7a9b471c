// "GameScene" of the roller-coaster game: a closed track with a station, a train of path-following wagons
// launched by the sling's drag, passengers, the camera rig and the level's controller.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void BuildCoasterScene(engine::World& world);

}  // namespace scenes
