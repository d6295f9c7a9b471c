// "GameScene" of the slingshot ride: sling, wagon and train, passengers, camera rig, road, scenery.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void BuildSlingScene(engine::World& world);

}  // namespace scenes
