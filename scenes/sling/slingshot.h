// The slingshot of the slingshot game: two posts, a pouch on the dragged bone and two bands, with the
// drag tuned for a phone held upright.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class TrajectoryController;

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace scenes {

// The bone moves pixels x speed / 60 at any frame rate: a 576-pixel drag down (30% of the 1920-pixel screen)
// reaches the full pull-back of 1.2, and the 0.6 a launch needs is 346 pixels. Sideways, the 0.2 that still
// launches is 200 pixels (1000 to the limit): a thumb's drift of 130 pixels (12% of the 1080-pixel width)
// gives 0.13 and launches; a deliberate quarter-width drag of 270 gives 0.27 and fails.
inline constexpr float SlingMovementSpeed = 0.125f;
inline constexpr glm::vec2 SlingXLimits{-1.2f, 0.3f};
inline constexpr glm::vec2 SlingYLimits{-1000 * SlingMovementSpeed / 60, 1000 * SlingMovementSpeed / 60};

// Height of the bone, where the wagon hangs (its wheels), above the sling's base.
inline constexpr float SlingBoneHeight = 0.9f;

// The sling at `position` shooting towards world -x. Its bone's local x points to world -x (so the pull
// towards xLimits.x goes back, to +x), local y to world +z (a finger moving right drags it right on a
// camera that looks along -x) and local z up. Returns the controller; its Wagon is for the caller to set.
TrajectoryController& BuildSlingshot(engine::World& world, glm::vec3 position);

}  // namespace scenes
