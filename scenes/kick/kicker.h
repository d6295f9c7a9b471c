// The kicker of the kick-and-fall scene and the box prop that pops open with kick variant 18.
#pragma once

#include <glm/vec3.hpp>

class AICharacter;
class FallPlayer;
class KickPlayer;

namespace engine {
class Animator;
class World;
}  // namespace engine

namespace scenes {

// A box with a lid at `position`; its animator pops the lid while enabled.
engine::Animator& BuildKickBox(engine::World& world, glm::vec3 position);

// The kicker at `position` (its Start moves it to its variant's depth), facing -z: KickPlayer on the root,
// the animator with KickAnimController and KickForceRelay (handing `kickForce` to both fallers) on its
// "KickerModel" child.
KickPlayer& BuildKicker(engine::World& world, glm::vec3 position, engine::Animator& box, FallPlayer& player,
                        AICharacter& rival, float kickForce);

}  // namespace scenes
