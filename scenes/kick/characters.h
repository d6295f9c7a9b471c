// The two fallers of the kick-and-fall scene: the player's character and its AI twin, built alike from shapes.
#pragma once

#include <glm/vec3.hpp>

class AICharacter;
class FallPlayer;

namespace engine {
class World;
}

namespace scenes {

// A floating character (gravity off until the kick) centred at `position`: a dynamic body with frozen
// rotation, a solid box that meets the ground, a larger trigger box for the props, a "Spin/Model" child with the
// animator and the limbs the clips turn (a KickTumble turns "Spin" in flight), and an "Emoji" over its head.
FallPlayer& BuildFallPlayer(engine::World& world, glm::vec3 position);
// The same body in other colours with AICharacter (isRight true) and no emoji.
AICharacter& BuildRival(engine::World& world, glm::vec3 position);

// Half the height of a faller's solid box: the centre must float higher than this over the ground.
inline constexpr float FallerHalfHeight = 0.9f;

}  // namespace scenes
