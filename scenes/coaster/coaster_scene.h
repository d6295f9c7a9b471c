// "GameScene" of the roller-coaster game: a closed track with a station, a train of path-following wagons
// launched by the sling's drag, passengers, the camera rig, the level's controller, and the level's pages
// (start page with the upgrades, HUD, end page) with a win's coin and the ride's haptics.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void BuildCoasterScene(engine::World& world);

}  // namespace scenes
