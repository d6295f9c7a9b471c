// The light and air the scene is drawn in: the sun, the hemisphere ambient, the sky's gradient and the fog.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine::atmosphere {

// Towards the sun: high, and behind-left of the sling's view down -x (from +x, a little from -z), so the
// faces the player sees are lit and the shadows fall ahead, onto the road.
inline glm::vec3 TowardsSun() { return glm::normalize(glm::vec3(0.55f, 1.0f, -0.4f)); }
inline constexpr glm::vec3 SunColor{0.78f, 0.74f, 0.66f};  // warm white
// Ambient from above (the sky's blue) and from below (light bounced off warm ground).
inline constexpr glm::vec3 SkyAmbient{0.50f, 0.56f, 0.66f};
inline constexpr glm::vec3 GroundAmbient{0.40f, 0.37f, 0.33f};

inline constexpr glm::vec3 Zenith{0.28f, 0.56f, 0.94f};
inline constexpr glm::vec3 Horizon{0.80f, 0.89f, 0.97f};  // also the fog's colour, so far things melt into the sky
// Exponential-squared fog: a thing d metres away keeps exp(-(d * FogDensity)^2) of its colour.
inline constexpr float FogDensity = 0.0065f;

}  // namespace engine::atmosphere
