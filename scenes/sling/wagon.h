// The slingshot game's wagon: the launched car with its ride, physics, speed effect and seats, and the
// template of the extra cars the wagon-count upgrade adds behind it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

class WagonAnimVersion;
class WagonPart;

namespace engine {
class AnimatorController;
class Transform;
class World;
}  // namespace engine

namespace scenes {

struct WagonRig {
    WagonAnimVersion& wagon;
    engine::Transform& fpsCam;  // the camera's riding pose, a child of the wagon
};

// An extra car: a WagonPart with two seats side by side.
WagonPart& BuildCarTemplate(engine::World& world);

// The wagon at the scene root at `position` and `rotation` (+z its front), riding `ride` from `startPoint`
// once launched. Kinematic until the launch decides; its colliders are off until then (the falling-wagon
// component turns them off at creation); the trigger sphere that knocks crashables away is larger than the
// solid box, so a prop is knocked before the box can hit it.
WagonRig BuildWagon(engine::World& world, engine::Transform& startPoint, WagonPart& carTemplate,
                    std::shared_ptr<const engine::AnimatorController> ride, glm::vec3 position, glm::quat rotation);

}  // namespace scenes
