// Where the slingshot game's thrown wagon comes down: the landing field tagged "Ground", the crate towers it
// crashes through on the way, and an untagged floor that catches the crates knocked far off the field.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace scenes {

// `rampEnd` is the road's last point, where the wagon is thrown from (forward and up, towards world -x). Gives
// the object whose children are the crashable crates.
engine::SceneObject& BuildLanding(engine::World& world, glm::vec3 rampEnd);

}  // namespace scenes
